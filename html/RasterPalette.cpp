/*
 * Collects a raster's colours into a list and an open-addressed hash table that gives each colour
 * its place in that list. Collecting comes first; mapping then looks the same pixels up, so the
 * raster must not change in between.
 */
#include "html/RasterPalette.h"

#include <cstring>

namespace folivex::html {

size_t RasterPalette::find(uint32_t rgb) const {
    uint32_t key = rgb | Used;
    // Probing ends because at most 256 of the 1024 slots are ever taken.
    size_t slot = (key * 2654435761u) >> 22;  // the top 10 bits: SlotCount slots
    while (slots_[slot].key != key && slots_[slot].key != 0) slot = (slot + 1) & (SlotCount - 1);
    return slot;
}

bool RasterPalette::add(uint32_t rgb) {
    Slot& slot = slots_[find(rgb)];
    // A known colour is accepted even when the palette is full.
    if (slot.key != 0) return true;
    if (colors_.size() == MaxColors) return false;
    slot.key = rgb | Used;
    slot.index = uint32_t(colors_.size());
    colors_.push_back(rgb);
    return true;
}

std::optional<RasterPalette> RasterPalette::collect(const PageRaster& raster) {
    RasterPalette palette;
    palette.repeatsRowAbove_.assign(size_t(raster.height()), false);
    size_t rowBytes = size_t(raster.width()) * sizeof(uint32_t);
    for (int32_t y = 0; y < raster.height(); ++y) {
        const uint32_t* row = raster.row(y);
        const uint32_t* above = y > 0 ? raster.row(y - 1) : nullptr;
        // Equal pointers spare the comparison. All four bytes of a pixel are compared, the unused
        // one too.
        if (above && (above == row || std::memcmp(row, above, rowBytes) == 0)) {
            palette.repeatsRowAbove_[size_t(y)] = true;
            ++palette.repeatedRows_;
            continue;  // no new colour
        }
        // No masked colour has its top byte set, so the first pixel is always looked up.
        uint32_t previous = ~0u;
        for (int32_t x = 0; x < raster.width(); ++x) {
            uint32_t rgb = row[x] & 0xFFFFFF;
            if (rgb == previous) continue;  // runs of one colour are the rule on a page
            previous = rgb;
            if (!palette.add(rgb)) return std::nullopt;
        }
    }
    return palette;
}

void RasterPalette::mapRow(const PageRaster& raster, int32_t y, uint8_t* out) const {
    const uint32_t* row = raster.row(y);
    uint32_t previous = ~0u;
    uint8_t index = 0;
    for (int32_t x = 0; x < raster.width(); ++x) {
        uint32_t rgb = row[x] & 0xFFFFFF;
        if (rgb != previous) {
            previous = rgb;
            // A colour that was not collected would end at a free slot and silently get index 0.
            index = indexOf(rgb);
        }
        out[x] = index;
    }
}

}  // namespace folivex::html
