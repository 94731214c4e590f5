#include "engine/StencilMaskPixels.h"

#include "engine/ImageBitmap.h"

#include <Object.h>
#include <Stream.h>

#include <algorithm>
#include <vector>

namespace folivex::engine {

namespace {

size_t maskRowBytes(int32_t width) { return (size_t(width) + 7) / 8; }

// Where sample (x, y) is shown: column and row from the top of the bitmap.
struct MaskPixelTarget {
    const MaskPlacement& placement;
    int32_t width;
    int32_t height;

    int32_t column(int32_t x, int32_t y) const {
        if (!placement.rotated) return x;
        return placement.turnWithRowsDown ? height - 1 - y : y;
    }
    int32_t row(int32_t x, int32_t y) const {
        if (!placement.rotated) return y;
        return placement.turnWithRowsDown ? x : width - 1 - x;
    }
};

}  // namespace

uint64_t stencilMaskDataBytes(const StencilMask& mask) {
    if (mask.width <= 0 || mask.height <= 0) return 0;
    return uint64_t(mask.height) * maskRowBytes(mask.width);
}

ColorWord maskPaintColor(ColorWord fill) {
    if (redOf(fill) == 255 && greenOf(fill) == 255 && blueOf(fill) == 255) return makeColorWord(255, 255, 240);
    return fill;
}

void convertStencilMask(const StencilMask& mask, const MaskPlacement& placement, ColorWord paint, ImageBlock& block) {
    clearRowsFrom(block, 0);
    const MaskPixelTarget target{placement, mask.width, mask.height};
    const uint8_t paintingBit = mask.invert ? 1 : 0;
    const size_t bytesPerRow = maskRowBytes(mask.width);
    const size_t stride = ImageBlock::rowBytes(block.srcWidth());
    uint8_t* const top = displayedRow(block, 0);  // rows from the top lie at decreasing addresses
    std::vector<unsigned char> row(bytesPerRow);

    mask.stream->reset();
    for (int32_t y = 0; y < mask.height; ++y) {
        const int got = mask.stream->doGetChars(int(bytesPerRow), row.data());
        const int32_t samples = got <= 0 ? 0 : std::min<int32_t>(mask.width, got * 8);
        for (int32_t x = 0; x < samples; ++x) {
            const uint8_t bit = (row[size_t(x) / 8] >> (7 - x % 8)) & 1;
            if (bit != paintingBit) continue;
            uint8_t* at = top - size_t(target.row(x, y)) * stride + 4 * size_t(target.column(x, y));
            putPixel(at, redOf(paint), greenOf(paint), blueOf(paint));
        }
        if (size_t(got) < bytesPerRow) break;
    }
    mask.stream->close();
}

}  // namespace folivex::engine
