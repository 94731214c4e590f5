/*
 * Both functions walk the page's elements once and collect pointers into them, so a list holds
 * only while the page's elements stay where they are.
 */
#include "html/PageTextRuns.h"

#include <variant>

namespace folivex::html {

TextRunList runListOf(const engine::PageContent& page) {
    TextRunList runs;
    runs.reserve(page.elements.size());
    // An entry's index is thus also its element's index in the page.
    for (const engine::PageElement& element : page.elements) runs.push_back(std::get_if<engine::TextRun>(&element));
    return runs;
}

TextRunList textRunsOf(const engine::PageContent& page) {
    TextRunList runs;
    runs.reserve(page.elements.size());
    for (const engine::PageElement& element : page.elements)
        if (const auto* run = std::get_if<engine::TextRun>(&element)) runs.push_back(run);
    return runs;
}

}  // namespace folivex::html
