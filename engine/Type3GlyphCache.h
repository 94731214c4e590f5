// The drawings of Type 3 glyphs, kept per font, glyph, size and paint: a
// glyph shown again is copied from its first drawing instead of having its
// procedure interpreted anew, so that a page of bitmap-font text runs each
// glyph's procedure once. Only plain paint (fills, lines, images) that lies
// inside the page is kept, so that a copy moved to another place is what
// the procedure would have drawn there, to the pixel.
#pragma once

#include "engine/GlyphStrip.h"
#include "engine/PageContent.h"
#include "engine/PathConversion.h"

#include <poppler/CharTypes.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class GfxState;

namespace folivex::engine {

// What a glyph's drawing depends on: the glyph, the transformation from its
// glyph space to the page (without the move to its origin), and the paint
// and line width its procedure may take from the text.
struct Type3GlyphKey {
    int32_t fontNumber = 0;
    int32_t fontGeneration = 0;
    CharCode code = 0;
    std::array<double, 4> matrix{};
    ColorWord fill = 0;
    ColorWord stroke = 0;
    uint8_t fillAlpha = 255;
    uint8_t strokeAlpha = 255;
    double lineWidth = 0;

    auto operator<=>(const Type3GlyphKey&) const = default;
};

// The key of the glyph whose procedure is about to draw in `state` (its
// CTM is the glyph's); none when the font has no reference to tell it by.
std::optional<Type3GlyphKey> type3GlyphKeyOf(GfxState* state, CharCode code);

class Type3GlyphCache {
public:
    // Most drawings kept, and the bytes of records they may hold together;
    // beyond them the cache starts afresh.
    static constexpr size_t MostDrawings = 4096;
    static constexpr size_t MostBytes = size_t(32) << 20;
    // Most records one kept drawing may have (a glyph is a few).
    static constexpr size_t MostRecordsPerDrawing = 64;

    // Appends the drawing kept for `key`, moved to the glyph origin
    // `origin`, to `page` (nothing when page is null); a bitmap glyph goes
    // into `strip`, whose growth is added to `grownBytes`. False when none
    // is kept or the moved drawing would reach the page's edge.
    bool replay(const Type3GlyphKey& key, PixelPoint origin, PageBounds bounds, PageContent* page, GlyphStrip& strip,
                size_t& grownBytes) const;
    // Keeps the records of `page` from `first` on as the drawing of `key`
    // with its origin at `origin`, when they can be moved.
    void keep(const Type3GlyphKey& key, PixelPoint origin, PageBounds bounds, const PageContent& page, size_t first);
    void clear();
    size_t size() const { return drawings_.size(); }

private:
    struct Drawing {
        PixelPoint origin;
        PixelRect extent;  // of all its records, in page pixels
        std::vector<PageElement> records;
        // The drawing is one bitmap the background paints pixel for pixel:
        // it at its destination size (see stampableGlyph).
        std::optional<ImageBlock> stamp;
    };
    std::map<Type3GlyphKey, Drawing> drawings_;
    size_t bytes_ = 0;
};

}  // namespace folivex::engine
