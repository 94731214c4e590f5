// Which glyphs of a font program a web font can draw. A glyph FreeType
// cannot read, or whose outline is beyond the web fonts' limits, would
// leave out the whole web font it is put in; such a glyph is taken for one
// the program lacks, and its text is written in the substitute face, as for
// a font that is not embedded. Each glyph is looked at once, the first time
// any thread asks; the answers are kept without a lock, since every drawn
// character asks.
#pragma once

#include "webfont/WebFont.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace folivex::engine {

class DrawableGlyphs {
public:
    explicit DrawableGlyphs(unsigned glyphCount);

    // Whether the web fonts can draw glyph `index` of `program` (the
    // program these answers are for); false beyond its glyphs.
    bool drawable(const webfont::FontProgram& program, uint32_t index) const;
    // Whether any glyph asked about so far could not be drawn.
    bool anyRefused() const { return anyRefused_.load(std::memory_order_relaxed); }

private:
    enum Answer : uint8_t { Unknown, Drawable, Refused };
    unsigned count_;
    std::unique_ptr<std::atomic<uint8_t>[]> answers_;
    mutable std::atomic<bool> anyRefused_{false};
};

}  // namespace folivex::engine
