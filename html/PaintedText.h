// Text the page's picture shows: runs painted from the PDF's outlines
// (outlined text, text at an angle) and Type 3 glyphs, which their
// procedures draw, stay in the HTML only to be found and copied.
#pragma once

#include "engine/PageContent.h"

namespace folivex::html {

// Marks every run that carries an outline or was drawn by its glyph's
// procedure hidden; call once the background that paints them is written.
void hidePaintedText(engine::PageContent& page);

}  // namespace folivex::html
