// Image element pixels (blue, green, red, fourth byte) as cairo's
// premultiplied ARGB32 words.
#pragma once

#include <cstdint>

namespace folivex::html {

// How a bitmap's pixels are laid over the page.
struct PixelOpacity {
    bool perPixel = false;  // the fourth byte is the pixel's opacity
    uint8_t whole = 255;    // the image's own opacity, over every pixel
};

inline uint32_t premultiplied(uint32_t channel, uint32_t alpha) { return (channel * alpha + 127) / 255; }

// A pixel as a premultiplied ARGB32 word: opaque, or with its own opacity,
// taken times the image's opacity.
inline uint32_t toArgb(const uint8_t* bgr, PixelOpacity opacity) {
    uint32_t alpha = opacity.perPixel ? bgr[3] : 255;
    if (opacity.whole != 255) alpha = premultiplied(alpha, opacity.whole);
    if (alpha == 255) return 0xFF000000 | uint32_t(bgr[2]) << 16 | uint32_t(bgr[1]) << 8 | bgr[0];
    return alpha << 24 | premultiplied(bgr[2], alpha) << 16 | premultiplied(bgr[1], alpha) << 8 |
           premultiplied(bgr[0], alpha);
}

}  // namespace folivex::html
