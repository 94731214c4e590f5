// Whole-pixel points and rectangles and the fill rules of filled and
// clipping paths, shared by the page records and everything that draws them.
#pragma once

#include <cstdint>

namespace folivex::geometry {

enum class FillRule { EvenOdd, Winding };

struct PixelPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const PixelPoint&) const = default;
};

struct PixelRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;   // exclusive
    int32_t bottom = 0;  // exclusive
    bool operator==(const PixelRect&) const = default;
};

}  // namespace folivex::geometry
