#include "html/DrawableGeometry.h"

#include <algorithm>
#include <cmath>

namespace folivex::html {

namespace {

bool outsideBox(const DrawPoint& p) { return std::fabs(p.x) > DrawableLimit || std::fabs(p.y) > DrawableLimit; }

// One edge of the box as a half-plane: axis 0 is x, 1 is y; sign +1 keeps
// coordinates up to +limit, -1 keeps those down to -limit.
struct HalfPlane {
    int axis;
    double sign;

    double distance(const DrawPoint& p) const { return DrawableLimit - sign * (axis == 0 ? p.x : p.y); }
    bool inside(const DrawPoint& p) const { return distance(p) >= 0; }
    DrawPoint crossing(const DrawPoint& a, const DrawPoint& b) const {
        double da = distance(a);
        double t = da / (da - distance(b));
        DrawPoint p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        // Land exactly on the edge despite rounding.
        (axis == 0 ? p.x : p.y) = sign * DrawableLimit;
        return p;
    }
};

constexpr HalfPlane BoxEdges[] = {{0, 1}, {0, -1}, {1, 1}, {1, -1}};

// Sutherland-Hodgman against one half-plane. Cutting by a half-plane at a
// time replaces each excursion outside by a run along the edge, which
// keeps the winding number of every point inside.
std::vector<DrawPoint> cutPolygon(const std::vector<DrawPoint>& in, const HalfPlane& plane) {
    std::vector<DrawPoint> out;
    out.reserve(in.size() + 4);
    for (size_t i = 0; i < in.size(); ++i) {
        const DrawPoint& current = in[i];
        const DrawPoint& previous = in[(i + in.size() - 1) % in.size()];
        bool currentIn = plane.inside(current);
        if (currentIn != plane.inside(previous)) out.push_back(plane.crossing(previous, current));
        if (currentIn) out.push_back(current);
    }
    return out;
}

}  // namespace

std::vector<DrawPoint> drawablePolygon(const std::vector<engine::PixelPoint>& points) {
    std::vector<DrawPoint> result;
    result.reserve(points.size());
    for (const engine::PixelPoint& p : points) result.push_back({double(p.x), double(p.y)});
    return drawablePolygon(std::move(result));
}

std::vector<DrawPoint> drawablePolygon(std::vector<DrawPoint> points) {
    if (std::none_of(points.begin(), points.end(), outsideBox)) return points;
    for (const HalfPlane& plane : BoxEdges) {
        if (points.empty()) break;
        points = cutPolygon(points, plane);
    }
    return points;
}

bool insideDrawableBox(const std::vector<engine::ExactPoint>& points) {
    return std::all_of(points.begin(), points.end(), [](const engine::ExactPoint& p) {
        return std::fabs(p.x) <= DrawableLimit && std::fabs(p.y) <= DrawableLimit;
    });
}

bool drawableSegment(DrawPoint& a, DrawPoint& b) {
    for (const HalfPlane& plane : BoxEdges) {
        bool aIn = plane.inside(a);
        bool bIn = plane.inside(b);
        if (!aIn && !bIn) return false;
        if (!aIn) a = plane.crossing(a, b);
        else if (!bIn) b = plane.crossing(a, b);
    }
    return true;
}

}  // namespace folivex::html
