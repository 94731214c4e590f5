/*
 * Reads the current path of a graphics state, transforms it to device space, and shapes it for
 * stroking, filling or exact drawing. devicePath and exactDevicePath do the reading and give up on
 * the first coordinate that is not finite. strokePolylines and compoundPolygon then work on
 * integer subpaths and hold them near the page.
 */
#include "engine/PathConversion.h"

#include <poppler/GfxState.h>

#include <algorithm>
#include <cmath>

namespace folivex::engine {

namespace {

// Fits in an int32_t even after 0.5 is added, which keeps the cast in roundToPixel defined.
constexpr double CoordinateLimit = 1e9;

// A width of 600 keeps x within -600 .. 1200. The 64-bit values keep 2 * width from overflowing.
PixelPoint clampToBounds(PixelPoint p, PageBounds bounds) {
    int64_t w = bounds.width;
    int64_t h = bounds.height;
    p.x = int32_t(std::clamp<int64_t>(p.x, -w, 2 * w));
    p.y = int32_t(std::clamp<int64_t>(p.y, -h, 2 * h));
    return p;
}

}  // namespace

int32_t roundToPixel(double v) {
    // Must come first, since clamp lets NaN through. For other values, 2.5 gives 3, -1.5 gives -1
    // and -0.7 gives 0.
    if (std::isnan(v)) return 0;
    v = std::clamp(v, -CoordinateLimit, CoordinateLimit);
    return int32_t(std::trunc(v + 0.5));
}

std::optional<std::vector<PixelPath>> devicePath(const GfxState& state) {
    const GfxPath* path = state.getPath();
    std::vector<PixelPath> result;
    // A missing path is an empty result, not a failed one.
    if (path == nullptr) return result;
    result.reserve(size_t(std::max(0, path->getNumSubpaths())));
    for (int i = 0; i < path->getNumSubpaths(); ++i) {
        const GfxSubpath* sub = path->getSubpath(i);
        PixelPath points;
        points.reserve(size_t(std::max(0, sub->getNumPoints())));
        for (int j = 0; j < sub->getNumPoints(); ++j) {
            double x = 0;
            double y = 0;
            state.transform(sub->getX(j), sub->getY(j), &x, &y);
            if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
            points.push_back({roundToPixel(x), roundToPixel(y)});
        }
        result.push_back(std::move(points));
    }
    return result;
}

std::optional<PathShape> exactDevicePath(const GfxState& state) {
    PathShape shape;
    const GfxPath* path = state.getPath();
    if (path == nullptr) return shape;
    for (int i = 0; i < path->getNumSubpaths(); ++i) {
        const GfxSubpath* sub = path->getSubpath(i);
        int count = sub->getNumPoints();
        for (int j = 0; j < count; ++j) {
            // A curve's two control points are flagged; its end point is not.
            bool curve = j > 0 && j + 2 < count && sub->getCurve(j);
            for (int k = j; k < j + (curve ? 3 : 1); ++k) {
                double x = 0;
                double y = 0;
                state.transform(sub->getX(k), sub->getY(k), &x, &y);
                // Tested before clamping, which would turn an infinity into an ordinary
                // coordinate.
                if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
                shape.points.push_back({std::clamp(x, -CoordinateLimit, CoordinateLimit),
                                        std::clamp(y, -CoordinateLimit, CoordinateLimit)});
            }
            shape.verbs.push_back(j == 0 ? PathVerb::Move : curve ? PathVerb::Curve : PathVerb::Line);
            // With the loop's own step this passes the three points just taken. A start point and
            // one curve, four points in all, give Move and Curve.
            if (curve) j += 2;
        }
        if (count > 0 && sub->isClosed()) shape.verbs.push_back(PathVerb::Close);
    }
    return shape;
}

std::vector<PixelPath> strokePolylines(std::vector<PixelPath> subpaths, PageBounds bounds) {
    for (PixelPath& sub : subpaths) {
        for (PixelPoint& p : sub) p = clampToBounds(p, bounds);
    }
    return subpaths;
}

PixelPath compoundPolygon(const std::vector<PixelPath>& subpaths, PageBounds bounds) {
    PixelPath polygon;
    for (const PixelPath& sub : subpaths) {
        if (sub.empty()) continue;
        // Triangles ABC and DEF become A B C A A D E F D. The edge from A to D is run back by the
        // next link to A, or by the polygon's closing edge.
        if (!polygon.empty()) polygon.push_back(polygon.front());
        for (PixelPoint p : sub) polygon.push_back(clampToBounds(p, bounds));
        PixelPoint first = clampToBounds(sub.front(), bounds);
        if (!(polygon.back() == first)) polygon.push_back(first);
    }
    return polygon;
}

}  // namespace folivex::engine
