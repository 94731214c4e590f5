#include "engine/PdfGlyphOf.h"

#include <poppler/GfxFont.h>
#include <poppler/GfxState.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace folivex::engine {

namespace {

// Advances beyond this many ems are nonsense numbers, not widths.
constexpr double MaxAdvance = 1e6;

std::optional<double> simpleAdvance(GfxState* state, CharCode code) {
    // Fonts that are not composite are simple fonts.
    const auto* font = static_cast<const Gfx8BitFont*>(state->getFont().get());
    if (!font || code > 255) return std::nullopt;
    return font->getWidth(static_cast<unsigned char>(code)) * 1000;
}

// The browser draws a web font's glyphs as wide as they are high, upright:
// a text matrix or horizontal scaling that squeezes, stretches or slants
// them (a condensed form, an oblique made by the matrix) would show wider,
// narrower or upright glyphs colliding with their neighbours. Such text
// keeps the substitute face, which the fitting script scales to its width.
// The few per cent by which typesetters expand or shrink a line's letters
// do not show; a condensed face (8 by 9 points) does.
constexpr double ShapeTolerance = 0.05;

bool drawnAsDesigned(const double (&m)[4], double scaling) {
    double across = std::hypot(m[0], m[1]) * std::fabs(scaling), up = std::hypot(m[2], m[3]);
    if (!(across > 0) || !(up > 0)) return false;
    double cosine = (m[0] * m[2] + m[1] * m[3]) / (across * up);
    return std::fabs(across / up - 1) <= ShapeTolerance && std::fabs(cosine) <= ShapeTolerance;
}

}  // namespace

const DrawnShape::Shape& DrawnShape::of(GfxState* state, const FontMatrix& matrix) {
    const double m[4] = {matrix.m11, matrix.m12, matrix.m21, matrix.m22};
    double scaling = state->getHorizScaling();
    if (known_ && m[0] == matrix_[0] && m[1] == matrix_[1] && m[2] == matrix_[2] && m[3] == matrix_[3] &&
        scaling == scaling_)
        return shape_;
    std::copy(std::begin(m), std::end(m), matrix_);
    scaling_ = scaling;
    known_ = true;
    // A glyph's drawn em is the distance its em square spans upwards.
    shape_ = Shape{drawnAsDesigned(m, scaling), std::hypot(m[2], m[3])};
    return shape_;
}

std::optional<double> compositeAdvance(GfxState* state, double dx, double dy) {
    const double* text = state->getTextMat();
    double determinant = text[0] * text[3] - text[1] * text[2];
    double fontSize = state->getFontSize();
    double scaling = state->getHorizScaling();
    if (determinant == 0 || fontSize == 0 || scaling == 0 || !std::isfinite(determinant)) return std::nullopt;
    // Text space from user space: the inverse of the text matrix's linear part.
    double textDx = (dx * text[3] - dy * text[2]) / determinant;
    return (textDx / scaling - state->getCharSpace()) / fontSize * 1000;
}

PdfGlyph pdfGlyphOf(const EmbeddedFonts::Font& font, int32_t number, GfxState* state, CharCode code, double dx,
                    double dy, const FontMatrix& matrix, DrawnShape& shapes) {
    PdfGlyph glyph;
    uint32_t index = font.glyphs.glyphFor(code);
    if (index == 0 || index >= font.program.glyphCount()) return glyph;
    const DrawnShape::Shape& shape = shapes.of(state, matrix);
    if (!shape.asDesigned) return glyph;
    std::optional<double> advance =
        state->getFont()->isCIDFont() ? compositeAdvance(state, dx, dy) : simpleAdvance(state, code);
    double em = shape.emPixels;
    if (!advance || !std::isfinite(*advance) || std::fabs(*advance) > MaxAdvance || !std::isfinite(em) || em <= 0)
        return glyph;
    // Asked last: only of glyphs the web fonts would otherwise carry.
    if (!font.drawable.drawable(font.program, index)) return glyph;
    glyph.font = number;
    glyph.index = index;
    glyph.advance = *advance;
    glyph.emPixels = em;
    return glyph;
}

}  // namespace folivex::engine
