// A FreeType outline as lines and cubics. TrueType's quadratic pieces are
// raised to the cubic that draws the same curve (controls two thirds of the
// way to the quadratic control), and the on-curve points TrueType leaves
// implied between two quadratic controls are put back at their exact
// midpoint (FreeType's own walk rounds them to whole units).
#include "webfont/FontLimits.h"
#include "webfont/FontProgramImpl.h"

#include <algorithm>

namespace folivex::webfont {

using platform::fail;
using platform::FailureKind;
using platform::Result;

namespace {

enum class PointKind { On, Quadratic, Cubic };

struct OutlinePoint {
    PathPoint at;
    PointKind kind;
};

PointKind kindOf(char tag) {
    switch (FT_CURVE_TAG(tag)) {
    case FT_CURVE_TAG_ON: return PointKind::On;
    case FT_CURVE_TAG_CONIC: return PointKind::Quadratic;
    default: return PointKind::Cubic;
    }
}

PathPoint midpoint(PathPoint a, PathPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

PathPoint twoThirdsTowards(PathPoint from, PathPoint to) {
    return {from.x + 2 * (to.x - from.x) / 3, from.y + 2 * (to.y - from.y) / 3};
}

// The contour's points with the implied on-curve points between two
// quadratic controls made explicit, starting at an on-curve point.
std::vector<OutlinePoint> explicitContour(const FT_Outline& outline, int first, int last) {
    std::vector<OutlinePoint> points;
    const int count = last - first + 1;
    points.reserve(2 * size_t(count));
    for (int i = 0; i < count; ++i) {
        const FT_Vector& v = outline.points[first + i];
        OutlinePoint point{{double(v.x), double(v.y)}, kindOf(outline.tags[first + i])};
        points.push_back(point);
        const int next = first + (i + 1) % count;
        if (point.kind == PointKind::Quadratic && kindOf(outline.tags[next]) == PointKind::Quadratic) {
            const FT_Vector& w = outline.points[next];
            points.push_back({midpoint(point.at, {double(w.x), double(w.y)}), PointKind::On});
        }
    }
    auto start =
        std::find_if(points.begin(), points.end(), [](const OutlinePoint& p) { return p.kind == PointKind::On; });
    if (start == points.end()) return {};
    std::rotate(points.begin(), start, points.end());
    return points;
}

// Appends one closed contour; false for a malformed one (cubic controls
// not in pairs before an on-curve point).
bool appendContour(const std::vector<OutlinePoint>& points, GlyphPath& path) {
    const size_t count = points.size();
    auto at = [&](size_t k) -> const OutlinePoint& { return points[k % count]; };
    PathPoint current = points[0].at;
    path.moveTo(current);
    for (size_t k = 1; k <= count;) {
        const OutlinePoint& p = at(k);
        if (p.kind == PointKind::On) {
            if (k < count) path.lineTo(p.at);  // the line back to the start closes by itself
            current = p.at;
            k += 1;
        } else if (p.kind == PointKind::Quadratic) {
            if (k + 1 > count || at(k + 1).kind != PointKind::On) return false;
            PathPoint end = at(k + 1).at;
            path.curveTo(twoThirdsTowards(current, p.at), twoThirdsTowards(end, p.at), end);
            current = end;
            k += 2;
        } else {
            if (k + 2 > count || at(k + 1).kind != PointKind::Cubic || at(k + 2).kind != PointKind::On) return false;
            PathPoint end = at(k + 2).at;
            path.curveTo(p.at, at(k + 1).at, end);
            current = end;
            k += 3;
        }
    }
    return true;
}

}  // namespace

Result<GlyphPath> pathFromOutline(const FT_Outline& outline) {
    const int pointCount = outline.n_points, contourCount = outline.n_contours;
    if (pointCount < 0 || contourCount < 0) return fail(FailureKind::BadInput, "a glyph outline is malformed");
    if (size_t(pointCount) > MostPointsPerGlyph || size_t(contourCount) > MostContoursPerGlyph)
        return fail(FailureKind::OverBudget, "a glyph outline has too many points");
    GlyphPath path;
    path.segments.reserve(size_t(pointCount));
    int first = 0;
    for (int c = 0; c < contourCount; ++c) {
        const int last = outline.contours[c];
        if (last < first || last >= pointCount) return fail(FailureKind::BadInput, "a glyph outline is malformed");
        if (last > first) {  // a lone point draws nothing (TrueType uses them as anchors)
            std::vector<OutlinePoint> points = explicitContour(outline, first, last);
            if (points.size() > 1 && !appendContour(points, path))
                return fail(FailureKind::BadInput, "a glyph outline is malformed");
        }
        first = last + 1;
    }
    return path;
}

}  // namespace folivex::webfont
