#include "engine/DrawableGlyphs.h"

namespace folivex::engine {

DrawableGlyphs::DrawableGlyphs(unsigned glyphCount)
    : count_(glyphCount), answers_(std::make_unique<std::atomic<uint8_t>[]>(glyphCount)) {}

bool DrawableGlyphs::drawable(const webfont::FontProgram& program, uint32_t index) const {
    if (index >= count_) return false;
    std::atomic<uint8_t>& answer = answers_[index];
    uint8_t known = answer.load(std::memory_order_relaxed);
    if (known == Unknown) {
        // Two threads may both look at a glyph first: they find the same.
        known = webfont::checkGlyph(program, index).ok() ? Drawable : Refused;
        answer.store(known, std::memory_order_relaxed);
        if (known == Refused) anyRefused_.store(true, std::memory_order_relaxed);
    }
    return known == Drawable;
}

}  // namespace folivex::engine
