// Exact scan conversion of an integer polygon into pixel rows, shared by
// the region operations. See Region.h for which pixels a polygon covers.
#pragma once

#include "geometry/Region.h"

#include <pixman.h>

#include <span>
#include <vector>

namespace folivex::geometry {

// Largest coordinate magnitude the scan conversion accepts; points beyond it
// are moved onto it, which keeps every intermediate product within 64 bits.
constexpr int32_t PolygonCoordinateLimit = 1 << 28;

// The covered pixels as boxes (right and bottom exclusive), banded: rows
// with the same spans are merged into one band.
std::vector<pixman_box32_t> scanPolygon(std::span<const PixelPoint> points, FillRule rule);

}  // namespace folivex::geometry
