// The bitmaps of Image elements: sizing under the memory limit, clearing
// and turning.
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

// How far a bitmap of this size can be thinned while it still holds at
// least one pixel per pixel of its destination, in each direction.
Thinning thinningFor(int64_t bitmapWidth, int64_t bitmapHeight, const DestinationRect& destination);

// Samples left of `size` when every step-th one is kept, the first included.
inline int32_t reducedSize(int32_t size, int32_t step) { return int32_t((int64_t(size) + step - 1) / step); }

// Sizes the pixels (all black) of a width x height bitmap.
// False, leaving the block untouched, when a side is not positive or the
// bitmap would exceed MaxBitmapBytes.
bool allocateBitmap(ImageBlock& block, int32_t width, int32_t height);

// Makes displayed rows firstRow to the last one pure white (transparent).
void clearRowsFrom(ImageBlock& block, int32_t firstRow);

// Turns a bitmap held in stream order (first sample row at the top, each
// row's first sample at the left) a quarter, as `orientation` says: sample
// rows become columns. False, leaving the block untouched, when the turned
// bitmap cannot be allocated.
bool turnImageBitmap(ImageBlock& block, const ImageOrientation& orientation);

// One pixel of the bitmap, bytes blue, green, red, 0.
inline void putPixel(uint8_t* at, uint8_t red, uint8_t green, uint8_t blue) {
    at[0] = blue;
    at[1] = green;
    at[2] = red;
    at[3] = 0;
}

}  // namespace folivex::engine
