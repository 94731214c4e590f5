/*
 * Keeps the glyph procedures now running as a stack, so that what the library reports can be tied
 * to the innermost one. replayOrBegin either copies a kept drawing and leaves the stack alone, or
 * pushes an entry that the matching end pops, offering the records added in between to the cache.
 * While the entry is open, makeUncoloured saves the text's paint on it and the two keepText
 * methods put that paint back.
 */
#include "engine/Type3GlyphDrawing.h"

#include <poppler/GfxState.h>

#include <cmath>

namespace folivex::engine {

void Type3GlyphDrawing::startDocument() {
    open_.clear();
    cache_.clear();
}

void Type3GlyphDrawing::beginString(GfxState* state) {
    // A string shown inside a glyph's procedure is drawn, not text.
    if (insideGlyph() || state == nullptr) return;
    const auto& m = state->getCTM();
    textTransformation_ = {m[0], m[1], m[2], m[3], m[4], m[5]};
}

void Type3GlyphDrawing::setTransformation(GfxState* state, const std::array<double, 6>& m) {
    state->setCTM(m[0], m[1], m[2], m[3], m[4], m[5]);
}

// The library's displacement went through the glyph's transformation
// (font matrix, size, text matrix and CTM) from text space; back in text
// space, the text matrix alone takes it to user space.
Type3GlyphDrawing::UserDisplacement Type3GlyphDrawing::userDisplacement(GfxState* state,
                                                                        const std::array<double, 6>& glyph, double dx,
                                                                        double dy) {
    double determinant = glyph[0] * glyph[3] - glyph[1] * glyph[2];
    // A glyph matrix flattened to a line or point has no inverse, so the displacement becomes zero
    // instead of a division by almost nothing.
    if (!std::isfinite(determinant) || std::fabs(determinant) < 1e-12) return {};
    // Multiplies by the inverse of the 2x2 part: with {2, 0, 0, -2} and a displacement of (10, 0),
    // the determinant is -4 and the result (5, 0).
    double textX = (dx * glyph[3] - dy * glyph[2]) / determinant;
    double textY = (dy * glyph[0] - dx * glyph[1]) / determinant;
    UserDisplacement user;
    state->textTransformDelta(textX, textY, &user.dx, &user.dy);
    if (!std::isfinite(user.dx) || !std::isfinite(user.dy)) return {};
    return user;
}

bool Type3GlyphDrawing::replayOrBegin(GfxState* state, CharCode code, PageContent* page, PageBounds bounds) {
    const auto& m = state->getCTM();
    PixelPoint origin{roundToPixel(m[4]), roundToPixel(m[5])};
    std::optional<Type3GlyphKey> key = type3GlyphKeyOf(state, code);
    // A hit pushes no entry, so end must not follow it: it would pop the enclosing glyph instead.
    if (key && cache_.replay(*key, origin, bounds, page, strip_, grownBytes_)) return true;
    // Pushed even without a key or page, since insideGlyph, tooDeep and end all rely on one entry
    // per running procedure.
    open_.push_back({key, origin, page, page != nullptr ? page->elements.size() : 0, std::nullopt});
    return false;
}

void Type3GlyphDrawing::end(PageContent* page, PageBounds bounds) {
    if (open_.empty()) return;
    OpenGlyph glyph = std::move(open_.back());
    open_.pop_back();
    // firstRecord is an index into the page the glyph began on and means nothing in another.
    if (glyph.key && page != nullptr && page == glyph.page) {
        cache_.keep(*glyph.key, glyph.origin, bounds, *page, glyph.firstRecord);
    }
}

void Type3GlyphDrawing::makeUncoloured(GfxState* state) {
    if (!open_.empty() && state != nullptr) open_.back().uncoloured.emplace(*state);
}

const UncolouredGlyphPaint* Type3GlyphDrawing::uncolouredPaint() const {
    if (open_.empty() || !open_.back().uncoloured) return nullptr;
    return &*open_.back().uncoloured;
}

void Type3GlyphDrawing::keepTextFill(GfxState* state) const {
    if (const UncolouredGlyphPaint* paint = uncolouredPaint(); paint && state) paint->restoreFill(*state);
}

void Type3GlyphDrawing::keepTextStroke(GfxState* state) const {
    if (const UncolouredGlyphPaint* paint = uncolouredPaint(); paint && state) paint->restoreStroke(*state);
}

}  // namespace folivex::engine
