// The fixed 256-colour palette of GIF page images: the 6 x 6 x 6 colour
// cube (levels 0, 51, ..., 255; index 36 red + 6 green + blue level) and
// 40 further greys between the cube's own, for anti-aliased text and
// scans. Pixels take the nearest palette colour (least squared distance
// in red, green, blue); nothing is dithered.
#pragma once

#include <array>
#include <cstdint>

namespace folivex::html {

struct PaletteColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

class GifPalette {
public:
    static constexpr int Size = 256;

    GifPalette();

    const std::array<PaletteColor, Size>& colors() const { return colors_; }
    // Index of the palette colour nearest to (red, green, blue).
    uint8_t nearest(uint8_t red, uint8_t green, uint8_t blue) const;

private:
    std::array<PaletteColor, Size> colors_{};
    // For each sum red + green + blue, the grey nearest to its mean.
    std::array<uint8_t, 3 * 255 + 1> greyForSum_{};
};

}  // namespace folivex::html
