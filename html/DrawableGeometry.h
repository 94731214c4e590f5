// Keeps coordinates from a page within what the rasteriser represents
// exactly (cairo holds positions in 24.8 fixed point). Shapes that reach
// further are cut at a box far outside any page; the part of them that can
// show on a page is unchanged.
#pragma once

#include "engine/PageContent.h"

#include <vector>

namespace folivex::html {

struct DrawPoint {
    double x = 0;
    double y = 0;
};

// Half the side of the box shapes are cut to, in pixels.
constexpr double DrawableLimit = double(1 << 20);

// The polygon's points, cut to the box when any point lies beyond
// it; the even-odd and winding coverage inside the box stays the same.
std::vector<DrawPoint> drawablePolygon(const std::vector<engine::PixelPoint>& points);
std::vector<DrawPoint> drawablePolygon(std::vector<DrawPoint> points);

// Whether every point lies inside the box.
bool insideDrawableBox(const std::vector<engine::ExactPoint>& points);

// Cuts the segment a-b to the box; false when nothing of it is inside.
bool drawableSegment(DrawPoint& a, DrawPoint& b);

}  // namespace folivex::html
