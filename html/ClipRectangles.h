// Reads the rectangle list of a Clip element (RGNDATA layout: a 32-byte
// header, then left, top, right, bottom per rectangle, little-endian).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace folivex::html {

struct ClipRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;  // exclusive
    int32_t bottom = 0;  // exclusive
};

// The rectangles of a region, empty rectangles left out; nothing when the
// data is empty or malformed (short, wrong header size or type, or fewer
// rectangle bytes than the count says). A well-formed list of no
// rectangles is the empty region.
std::optional<std::vector<ClipRect>> readClipRectangles(const std::vector<uint8_t>& regionData);

}  // namespace folivex::html
