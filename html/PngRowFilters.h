// PNG's row filters (filter method 0): each scanline of the image data is
// a filter type byte and the row's bytes as that filter turns them.
#pragma once

#include "html/ImageFiles.h"

#include <cstddef>
#include <cstdint>

namespace folivex::html {

// Writes the scanline of `row` (`bytes` long) to `out` (1 + bytes long):
// the type byte, then the filtered bytes. `above` is the unfiltered row
// above it, null for the top row; `bytesPerPixel` is 1 for images of at
// most 8 bits per pixel. Adaptive picks, row by row, the filter whose
// bytes have the smallest sum of magnitudes.
void filterScanline(PngRowFilter filter, const uint8_t* row, const uint8_t* above, size_t bytes, size_t bytesPerPixel,
                    uint8_t* out);

}  // namespace folivex::html
