// The distinct colours of a raster, when it has few enough of them to be
// stored as a palette image without changing a pixel.
#pragma once

#include "html/PageRaster.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace folivex::html {

class RasterPalette {
public:
    static constexpr size_t MaxColors = 256;

    // The raster's colours in the order first met (top row first), or
    // nothing when there are more than MaxColors.
    static std::optional<RasterPalette> collect(const PageRaster& raster);

    // 0x00RRGGBB colours.
    const std::vector<uint32_t>& colors() const { return colors_; }
    // Index of a colour of the palette.
    uint8_t indexOf(uint32_t rgb) const { return uint8_t(slots_[find(rgb)].index); }
    // Writes row y of the raster as palette indices, one byte per pixel.
    void mapRow(const PageRaster& raster, int32_t y, uint8_t* out) const;
    // Whether row y holds the same pixels as the row above it (most rows
    // of a page do), as collect found while reading them.
    bool repeatsRowAbove(int32_t y) const { return repeatsRowAbove_[size_t(y)]; }
    // How many rows do.
    int32_t repeatedRows() const { return repeatedRows_; }

private:
    struct Slot {
        uint32_t key = 0;  // colour | Used, 0 when free
        uint32_t index = 0;
    };
    static constexpr uint32_t Used = 0x80000000;
    static constexpr size_t SlotCount = 1024;  // a power of two, well above MaxColors

    size_t find(uint32_t rgb) const;
    // False when the colour is new and the palette is full.
    bool add(uint32_t rgb);

    std::vector<uint32_t> colors_;
    std::vector<bool> repeatsRowAbove_;
    int32_t repeatedRows_ = 0;
    std::array<Slot, SlotCount> slots_{};
};

}  // namespace folivex::html
