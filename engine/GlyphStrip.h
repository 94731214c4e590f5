// Bitmap glyphs of a line stamped into one image record, so that a page of
// bitmap-font text paints a few images a line rather than one a glyph.
// Glyphs join the strip that the page's records end with (only the text of
// glyphs drawn by procedures may follow it, which the background does not
// paint; the strip is moved after it) when they lie on its band next to
// what it holds; each glyph's non-white pixels are copied over it, as
// painting the glyphs one after the other would lay them.
#pragma once

#include "engine/PageContent.h"

#include <cstddef>
#include <optional>

namespace folivex::engine {

// A glyph's bitmap that the background paints pixel for pixel: opaque, white
// transparent, no opacity of its own, and taken down to its destination size
// as the painter samples it (the nearest source pixel to each destination
// pixel's centre). None when the painter would scale it up (cairo's sampling
// then) or it has its own opacity.
std::optional<ImageBlock> stampableGlyph(const ImageBlock& image);

class GlyphStrip {
public:
    // Widest and tallest strip, in pixels.
    static constexpr int32_t MostWidth = 2048;
    static constexpr int32_t MostHeight = 256;

    // Stamps `glyph`, one that stampableGlyph gave, moved by (dx, dy), into
    // the strip at the end of `page`, or appends it as a new strip. Answers
    // the bytes the strip grew by (a new strip is a new record, counted as
    // records are).
    size_t stamp(PageContent& page, const ImageBlock& glyph, int32_t dx, int32_t dy);

private:
    // The strip at index_ of page_, when it is still there as it was left
    // and the records after it are text only.
    ImageBlock* openStrip(PageContent& page);
    void leave(ImageBlock& strip, const PageContent& page);

    const PageContent* page_ = nullptr;
    size_t index_ = 0;
    PixelRect placed_;  // where the strip was left
};

}  // namespace folivex::engine
