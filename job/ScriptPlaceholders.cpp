/*
 * Builds the filled script in one pass, copying the stretches between placeholders.
 */
#include "job/ScriptPlaceholders.h"

namespace folivex::job {

std::string fillPlaceholder(std::string_view script, std::string_view placeholder, std::string_view value) {
    std::string text;
    text.reserve(script.size());
    size_t start = 0;
    for (size_t found = script.find(placeholder); found != std::string_view::npos;
         found = script.find(placeholder, start)) {
        text.append(script, start, found - start);
        text.append(value);
        // The search goes on in the script, not in the result, so a value that contains the
        // placeholder is not replaced again.
        start = found + placeholder.size();
    }
    text.append(script, start, std::string_view::npos);
    return text;
}

}  // namespace folivex::job
