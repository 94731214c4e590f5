/*
 * Hides in place the text runs the page image paints; it only sets flags, so repeating it changes
 * nothing.
 */
#include "html/PaintedText.h"

#include <variant>

namespace folivex::html {

void hidePaintedText(engine::PageContent& page) {
    for (engine::PageElement& element : page.elements) {
        if (auto* run = std::get_if<engine::TextRun>(&element); run && (run->outline || run->drawnByProcedure))
            run->hidden = true;
    }
}

}  // namespace folivex::html
