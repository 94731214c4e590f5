// A glyph outline as straight lines and cubic curves in font units: what a
// CFF charstring can say. Contours close implicitly, as in CFF.
#pragma once

#include <cstddef>
#include <vector>

namespace folivex::webfont {

struct PathPoint {
    double x = 0;
    double y = 0;
};

struct PathSegment {
    enum class Kind { MoveTo, LineTo, CurveTo };
    Kind kind = Kind::MoveTo;
    PathPoint points[3];  // MoveTo and LineTo use points[0]; CurveTo two controls and the end
};

struct GlyphPath {
    std::vector<PathSegment> segments;

    void moveTo(PathPoint p) { segments.push_back({PathSegment::Kind::MoveTo, {p, {}, {}}}); }
    void lineTo(PathPoint p) { segments.push_back({PathSegment::Kind::LineTo, {p, {}, {}}}); }
    void curveTo(PathPoint c1, PathPoint c2, PathPoint end) {
        segments.push_back({PathSegment::Kind::CurveTo, {c1, c2, end}});
    }
    bool empty() const { return segments.empty(); }
};

// The box around every point of a path, control points included (so never
// smaller than the ink). All zero for an empty path.
struct PathBounds {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
PathBounds boundsOf(const GlyphPath& path);

}  // namespace folivex::webfont
