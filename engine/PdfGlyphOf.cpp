#include "engine/PdfGlyphOf.h"

#include <poppler/GfxFont.h>
#include <poppler/GfxState.h>

#include <cmath>

namespace folivex::engine {

namespace {

// Advances beyond this many ems are nonsense numbers, not widths.
constexpr double MaxAdvance = 1e6;

std::optional<double> simpleAdvance(GfxState* state, CharCode code) {
    const auto* font = dynamic_cast<const Gfx8BitFont*>(state->getFont().get());
    if (!font || code > 255) return std::nullopt;
    return font->getWidth(static_cast<unsigned char>(code)) * 1000;
}

double emPixelsOf(GfxState* state) {
    double m11 = 0, m12 = 0, m21 = 0, m22 = 0;
    state->getFontTransMat(&m11, &m12, &m21, &m22);
    return std::hypot(m21, m22);
}

}  // namespace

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
                    double dy) {
    PdfGlyph glyph;
    uint32_t index = font.glyphs.glyphFor(code);
    if (index == 0 || index >= font.program.glyphCount()) return glyph;
    std::optional<double> advance =
        state->getFont()->isCIDFont() ? compositeAdvance(state, dx, dy) : simpleAdvance(state, code);
    double em = emPixelsOf(state);
    if (!advance || !std::isfinite(*advance) || std::fabs(*advance) > MaxAdvance || !std::isfinite(em) || em <= 0)
        return glyph;
    glyph.font = number;
    glyph.index = index;
    glyph.advance = *advance;
    glyph.emPixels = em;
    return glyph;
}

}  // namespace folivex::engine
