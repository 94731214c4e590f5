/*
 * Sizes, thins, clears and turns the pixel buffers of image blocks. Size, stride and pixels are
 * set together by allocateBitmap, once bitmapBytes finds the size within the limit, and
 * turnImageBitmap uses it for a second buffer. Thinning is worked out before allocation, since its
 * steps decide the reduced size to ask for.
 */
#include "engine/ImageBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace folivex::engine {

uint64_t bitmapBytes(int64_t width, int64_t height) {
    if (width <= 0 || height <= 0) return 0;
    // Saturates well above the limit instead of overflowing.
    if (width > int64_t(MaxBitmapBytes) || height > int64_t(MaxBitmapBytes)) return MaxBitmapBytes + 1;
    // Both sides are at most 2^28 here, so the 64-bit product cannot overflow.
    return uint64_t(width) * ImageBlock::BytesPerPixel * uint64_t(height);
}

Thinning thinningFor(int64_t bitmapWidth, int64_t bitmapHeight, double shownWidth, double shownHeight) {
    auto step = [](int64_t size, double shown) {
        // Sides shorter than a pixel are drawn as one.
        const double kept = KeptPixelsPerPagePixel * std::max(shown, 1.0);
        // Written as a negation so that a NaN length also gives step 1. For 1000 samples shown 120
        // pixels long, kept is 240 and the step floor(4.17) = 4.
        if (!(kept < double(size))) return 1;
        return int32_t(std::clamp<double>(std::floor(double(size) / kept), 1, INT32_MAX));
    };
    return {step(bitmapWidth, shownWidth), step(bitmapHeight, shownHeight)};
}

bool allocateBitmap(ImageBlock& block, int32_t width, int32_t height) {
    const uint64_t bytes = bitmapBytes(width, height);
    if (bytes == 0 || bytes > MaxBitmapBytes) return false;
    block.pixels.assign(size_t(bytes), 0);
    block.pixels.shrink_to_fit();
    block.width = width;
    block.height = height;
    block.stride = size_t(width) * ImageBlock::BytesPerPixel;
    return true;
}

void makeTransparent(ImageBlock& block) {
    block.perPixelAlpha = true;
    std::fill(block.pixels.begin(), block.pixels.end(), 0);
}

bool turnImageBitmap(ImageBlock& block, const ImageOrientation& orientation) {
    const int32_t width = block.width;
    const int32_t height = block.height;
    ImageBlock turned;
    if (!allocateBitmap(turned, height, width)) return false;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* from = block.row(y);
        // With both flags set, the first sample of a 3 x 2 bitmap lands in column 1, row 2 of the
        // turned 2 x 3 one.
        const int32_t column = orientation.rowsRightToLeft ? height - 1 - y : y;
        for (int32_t x = 0; x < width; ++x, from += 4) {
            const int32_t row = orientation.rowsUpward ? width - 1 - x : x;
            uint8_t* to = turned.row(row) + 4 * size_t(column);
            std::memcpy(to, from, 4);
        }
    }
    block.width = turned.width;
    block.height = turned.height;
    block.stride = turned.stride;
    block.pixels = std::move(turned.pixels);
    return true;
}

}  // namespace folivex::engine
