/*
 * Reduces a polygon to its distinct neighbouring corners, then tests them for an upright rectangle
 * and measures its sides.
 */
#include "engine/FillOutline.h"

#include <algorithm>

namespace folivex::engine {

namespace {

// The polygon's corners: repeated points and the closing point dropped.
PixelPath cornersOf(const PixelPath& polygon) {
    PixelPath corners;
    for (const PixelPoint& p : polygon) {
        if (corners.empty() || !(corners.back() == p)) corners.push_back(p);
    }
    while (corners.size() > 1 && corners.front() == corners.back()) corners.pop_back();
    return corners;
}

// Each pair of neighbouring edges, wrapping round at the end, must turn between horizontal and
// vertical. An edge folding back on itself fails.
bool isUprightRectangle(const PixelPath& corners) {
    if (corners.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        const PixelPoint& a = corners[i];
        const PixelPoint& b = corners[(i + 1) % 4];
        const PixelPoint& c = corners[(i + 2) % 4];
        bool horizontalThenVertical = a.y == b.y && b.x == c.x;
        bool verticalThenHorizontal = a.x == b.x && b.y == c.y;
        if (!horizontalThenVertical && !verticalThenHorizontal) return false;
    }
    return true;
}

}  // namespace

bool needsFillOutline(const PixelPath& polygon) {
    PixelPath corners = cornersOf(polygon);
    // Must come first: only past this line are there exactly four corners to index.
    if (!isUprightRectangle(corners)) return true;
    auto [left, right] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    auto [top, bottom] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    // Corners (0,0), (10,0), (10,1), (0,1) give sides of 10 and 1, so no outline.
    return right - left < 1 || bottom - top < 1;
}

}  // namespace folivex::engine
