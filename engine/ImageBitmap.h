// The bitmaps of Image elements: sizing under the memory limit, thinning,
// making transparent and turning.
#pragma once

#include "engine/ImagePlacement.h"
#include "engine/PageContent.h"

#include <cstdint>

namespace folivex::engine {

// No single bitmap may take more than this many bytes.
constexpr uint64_t MaxBitmapBytes = uint64_t(1) << 28;

// Bytes of a width x height bitmap; 0 when either side is not positive.
uint64_t bitmapBytes(int64_t width, int64_t height);

// Keeping every `across`-th sample of a row and every `down`-th row.
struct Thinning {
    int32_t across = 1;
    int32_t down = 1;
};

// Bitmap pixels a thinned bitmap keeps at least per page pixel it covers,
// so that the painter's filter still has samples to average.
constexpr int32_t KeptPixelsPerPagePixel = 2;

// How far a bitmap of this size can be thinned while it keeps
// KeptPixelsPerPagePixel pixels per page pixel along each side; the sides
// are shown `shownWidth` and `shownHeight` page pixels long.
Thinning thinningFor(int64_t bitmapWidth, int64_t bitmapHeight, double shownWidth, double shownHeight);

// Samples left of `size` when every step-th one is kept, the first included.
inline int32_t reducedSize(int32_t size, int32_t step) { return int32_t((int64_t(size) + step - 1) / step); }

// Sizes the pixels (all black) of a width x height bitmap.
// False, leaving the block untouched, when a side is not positive or the
// bitmap would exceed MaxBitmapBytes.
bool allocateBitmap(ImageBlock& block, int32_t width, int32_t height);

// Makes every pixel transparent (the bitmap then carries an opacity per
// pixel).
void makeTransparent(ImageBlock& block);

// Turns a bitmap held in stream order (first sample row at the top, each
// row's first sample at the left) a quarter, as `orientation` says: sample
// rows become columns. False, leaving the block untouched, when the turned
// bitmap cannot be allocated.
bool turnImageBitmap(ImageBlock& block, const ImageOrientation& orientation);

// One pixel of the bitmap, bytes blue, green, red, opacity.
inline void putPixel(uint8_t* at, uint8_t red, uint8_t green, uint8_t blue, uint8_t opacity = 255) {
    at[0] = blue;
    at[1] = green;
    at[2] = red;
    at[3] = opacity;
}

}  // namespace folivex::engine
