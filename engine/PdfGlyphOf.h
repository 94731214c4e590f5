// The embedded-font glyph behind one drawn character: its glyph index in the
// font's program, the advance the PDF gives it and the em it is drawn at.
#pragma once

#include "engine/EmbeddedFonts.h"
#include "engine/PageContent.h"

#include <poppler/CharTypes.h>

#include <optional>

class GfxState;

namespace folivex::engine {

// `number` is the font's number in the document's table. dx, dy: the
// displacement the interpreter gives the glyph (user space, character and
// word spacing and horizontal scaling included). A glyph the program lacks
// gives a PdfGlyph without font.
PdfGlyph pdfGlyphOf(const EmbeddedFonts::Font& font, int32_t number, GfxState* state, CharCode code, double dx,
                    double dy);

// A composite font's advance in thousandths of an em, recovered from the
// displacement by undoing the text matrix, horizontal scaling, character
// spacing and font size; nothing for a degenerate text state.
std::optional<double> compositeAdvance(GfxState* state, double dx, double dy);

}  // namespace folivex::engine
