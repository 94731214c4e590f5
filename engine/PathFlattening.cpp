/*
 * Turns a shape's verbs and points into polylines, and pixel polygons back into a shape. Verbs use
 * up the point list in order: one point for a move or line, three for a curve, none for a close.
 * pixelSubpaths is the same flattening with fixed limits, rounded to whole pixels.
 */
#include "engine/PathFlattening.h"

#include <algorithm>
#include <cmath>

namespace folivex::engine {

namespace {

// Pixel regions take curves to within half a pixel, in 16 pieces at most.
constexpr double RegionTolerance = 0.5;
constexpr int MostRegionPieces = 16;

double distance(ExactPoint a, ExactPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Pieces of equal parameter steps keep a cubic within tolerance when their
// count n has 3/4 * d / n^2 <= tolerance, d being the larger second
// difference of the control points.
int curvePieces(ExactPoint a, ExactPoint b, ExactPoint c, ExactPoint d, double tolerance, int mostPieces) {
    ExactPoint first{a.x - 2 * b.x + c.x, a.y - 2 * b.y + c.y};
    ExactPoint second{b.x - 2 * c.x + d.x, b.y - 2 * c.y + d.y};
    // For the control points (0,0), (0,40), (40,40), (40,0) both differences are about 56.6 long.
    // With tolerance 0.5 that gives the root of 84.9, about 9.2, so 10 pieces.
    double bend = std::max(distance(first, {}), distance(second, {}));
    double pieces = std::ceil(std::sqrt(0.75 * bend / tolerance));
    // Written as a negation so that NaN also gives one piece, like a curve with no bend.
    if (!(pieces >= 1)) return 1;
    // The cap is applied before the cast, so a huge count cannot overflow the int.
    return int(std::min(pieces, double(mostPieces)));
}

void addCurve(std::vector<ExactPoint>& points, ExactPoint b, ExactPoint c, ExactPoint d, double tolerance,
              int mostPieces) {
    // The curve starts at the last point, so the list must not be empty. It is copied because
    // push_back may move the list's storage.
    ExactPoint a = points.back();
    int pieces = curvePieces(a, b, c, d, tolerance, mostPieces);
    // Starts at 1 because the start point is already there. In the last step t is 1, so the curve
    // ends on d itself.
    for (int i = 1; i <= pieces; ++i) {
        double t = double(i) / pieces, s = 1 - t;
        double wa = s * s * s, wb = 3 * s * s * t, wc = 3 * s * t * t, wd = t * t * t;
        points.push_back({wa * a.x + wb * b.x + wc * c.x + wd * d.x, wa * a.y + wb * b.y + wc * c.y + wd * d.y});
    }
}

}  // namespace

std::vector<FlatSubpath> flattenedSubpaths(const PathShape& shape, double tolerance, int mostPieces) {
    std::vector<FlatSubpath> subpaths;
    size_t next = 0;
    for (PathVerb verb : shape.verbs) {
        size_t taken = verb == PathVerb::Curve ? 3 : verb == PathVerb::Close ? 0 : 1;
        // A verb whose points run out ends the flattening; the subpaths built so far are kept.
        if (next + taken > shape.points.size()) break;
        const ExactPoint* p = shape.points.data() + next;
        next += taken;
        if (verb == PathVerb::Move) {
            subpaths.push_back({{p[0]}, false});
            continue;
        }
        if (verb == PathVerb::Close) {
            // Only the flag is set; the first point is not repeated at the end.
            if (!subpaths.empty()) subpaths.back().closed = true;
            continue;
        }
        // Drawing on after a close starts a subpath where the closed one began.
        if (subpaths.empty()) subpaths.push_back({{p[0]}, false});
        else if (subpaths.back().closed) subpaths.push_back({{subpaths.back().points.front()}, false});
        // Taken after the lines above, since adding a subpath may move the others.
        FlatSubpath& current = subpaths.back();
        if (verb == PathVerb::Line) current.points.push_back(p[0]);
        else addCurve(current.points, p[0], p[1], p[2], tolerance, mostPieces);
    }
    return subpaths;
}

// The closed flag is dropped here, so callers that need closed outlines must close them
// themselves.
std::vector<PixelPath> pixelSubpaths(const PathShape& shape) {
    std::vector<PixelPath> result;
    for (const FlatSubpath& subpath : flattenedSubpaths(shape, RegionTolerance, MostRegionPieces)) {
        PixelPath points;
        points.reserve(subpath.points.size());
        for (ExactPoint p : subpath.points) points.push_back({roundToPixel(p.x), roundToPixel(p.y)});
        result.push_back(std::move(points));
    }
    return result;
}

// Every polygon that has points is closed: three points give Move, Line, Line, Close.
PathShape shapeOfPolygons(const std::vector<PixelPath>& polygons) {
    PathShape shape;
    for (const PixelPath& polygon : polygons) {
        if (polygon.empty()) continue;
        for (size_t i = 0; i < polygon.size(); ++i) {
            shape.verbs.push_back(i == 0 ? PathVerb::Move : PathVerb::Line);
            shape.points.push_back({double(polygon[i].x), double(polygon[i].y)});
        }
        shape.verbs.push_back(PathVerb::Close);
    }
    return shape;
}

}  // namespace folivex::engine
