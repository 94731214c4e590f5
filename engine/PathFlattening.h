// Paths with curves as point lists: the curves cut into straight pieces
// that stay within a given distance of them.
#pragma once

#include "engine/PathConversion.h"

#include <vector>

namespace folivex::engine {

// One subpath's points in order; closed when its path closed it.
struct FlatSubpath {
    std::vector<ExactPoint> points;
    bool closed = false;
};

// Curves are cut into pieces no further than `tolerance` pixels from them,
// but into `mostPieces` at most (a curve across the whole page still costs
// little).
std::vector<FlatSubpath> flattenedSubpaths(const PathShape& shape, double tolerance, int mostPieces);

// The path as whole page pixels, finely enough for what a pixel region can
// tell (text a fill covers, the pixels of a clip).
std::vector<PixelPath> pixelSubpaths(const PathShape& shape);

// Closed polygons as a path of lines.
PathShape shapeOfPolygons(const std::vector<PixelPath>& polygons);

}  // namespace folivex::engine
