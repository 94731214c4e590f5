// The embedded-font glyph behind one drawn character: its glyph index in the
// font's program, the advance the PDF gives it and the em it is drawn at.
#pragma once

#include "engine/EmbeddedFonts.h"
#include "engine/GlyphGeometry.h"
#include "engine/PageContent.h"

#include <poppler/CharTypes.h>

#include <optional>

class GfxState;

namespace folivex::engine {

// What the font matrix and the horizontal scaling say of the glyphs drawn
// with them: whether the browser draws them as designed (see pdfGlyphOf)
// and the em's height in pixels. Worked out again only when they change,
// which they do far less often than glyphs are drawn.
class DrawnShape {
public:
    struct Shape {
        bool asDesigned = false;
        double emPixels = 0;
    };
    // `matrix`: the state's font transformation.
    const Shape& of(GfxState* state, const FontMatrix& matrix);

private:
    double matrix_[4] = {};
    double scaling_ = 0;
    bool known_ = false;
    Shape shape_;
};

// `number` is the font's number in the document's table. dx, dy: the
// displacement the interpreter gives the glyph (user space, character and
// word spacing and horizontal scaling included). A glyph the program lacks,
// or one the web fonts cannot draw, gives a PdfGlyph without font.
PdfGlyph pdfGlyphOf(const EmbeddedFonts::Font& font, int32_t number, GfxState* state, CharCode code, double dx,
                    double dy, const FontMatrix& matrix, DrawnShape& shapes);

// A composite font's advance in thousandths of an em, recovered from the
// displacement by undoing the text matrix, horizontal scaling, character
// spacing and font size; nothing for a degenerate text state.
std::optional<double> compositeAdvance(GfxState* state, double dx, double dy);

}  // namespace folivex::engine
