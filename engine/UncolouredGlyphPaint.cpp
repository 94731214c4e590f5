#include "engine/UncolouredGlyphPaint.h"

namespace folivex::engine {

namespace {

std::unique_ptr<GfxColorSpace> copyOf(GfxColorSpace* space) {
    return space != nullptr ? std::unique_ptr<GfxColorSpace>(space->copy()) : nullptr;
}

}  // namespace

UncolouredGlyphPaint::UncolouredGlyphPaint(GfxState& state)
    : fillSpace_(copyOf(state.getFillColorSpace())),
      strokeSpace_(copyOf(state.getStrokeColorSpace())),
      fill_(*state.getFillColor()),
      stroke_(*state.getStrokeColor()) {}

// The state owns the colour space it is given: each restore hands it a copy.
void UncolouredGlyphPaint::restoreFill(GfxState& state) const {
    if (fillSpace_) state.setFillColorSpace(fillSpace_->copy());
    state.setFillPattern(nullptr);
    state.setFillColor(&fill_);
}

void UncolouredGlyphPaint::restoreStroke(GfxState& state) const {
    if (strokeSpace_) state.setStrokeColorSpace(strokeSpace_->copy());
    state.setStrokePattern(nullptr);
    state.setStrokeColor(&stroke_);
}

}  // namespace folivex::engine
