#include "html/StrokeAdjustment.h"

#include <algorithm>
#include <cmath>

namespace folivex::html {

namespace {

using engine::ExactPoint;
using engine::PathVerb;

// Coordinates this close count as on one line across or down the page.
constexpr double SameCoordinate = 1e-6;

bool straightOnly(const engine::PathShape& shape) {
    return std::none_of(shape.verbs.begin(), shape.verbs.end(), [](PathVerb v) { return v == PathVerb::Curve; });
}

bool alongTheGrid(ExactPoint a, ExactPoint b) {
    return std::abs(a.x - b.x) <= SameCoordinate || std::abs(a.y - b.y) <= SameCoordinate;
}

// Every segment of the path, closing ones included, runs along the grid.
bool allAlongTheGrid(const engine::PathShape& shape) {
    size_t start = 0;
    size_t next = 0;
    for (PathVerb verb : shape.verbs) {
        if (verb == PathVerb::Move) start = next++;
        else if (verb == PathVerb::Line) {
            if (next == 0 || !alongTheGrid(shape.points[next - 1], shape.points[next])) return false;
            ++next;
        } else if (next > 0 && !alongTheGrid(shape.points[next - 1], shape.points[start])) {
            return false;
        }
    }
    return next == shape.points.size();
}

// The pixel boundaries nearest the two edges, at least one pixel apart.
std::pair<double, double> roundedEdges(double low, double high) {
    double first = std::floor(low + 0.5);
    double last = std::floor(high + 0.5);
    if (last <= first) last = first + 1;
    return {first, last};
}

}  // namespace

std::optional<engine::PathShape> adjustedRectangle(const engine::PathShape& shape) {
    const std::vector<PathVerb>& verbs = shape.verbs;
    if (verbs.empty() || verbs[0] != PathVerb::Move || !straightOnly(shape)) return std::nullopt;
    if (std::count(verbs.begin(), verbs.end(), PathVerb::Move) != 1) return std::nullopt;
    std::vector<ExactPoint> corners = shape.points;
    if (corners.size() == 5 && std::abs(corners[4].x - corners[0].x) <= SameCoordinate &&
        std::abs(corners[4].y - corners[0].y) <= SameCoordinate) {
        corners.pop_back();
    }
    if (corners.size() != 4) return std::nullopt;
    for (size_t i = 0; i < 4; ++i) {
        if (!alongTheGrid(corners[i], corners[(i + 1) % 4])) return std::nullopt;
    }
    auto [left, right] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    auto [top, bottom] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    // A rectangle drawn as a line and back is no area at all.
    if (right - left <= SameCoordinate && bottom - top <= SameCoordinate) return std::nullopt;
    auto [x0, x1] = roundedEdges(left, right);
    auto [y0, y1] = roundedEdges(top, bottom);
    engine::PathShape box;
    box.verbs = {PathVerb::Move, PathVerb::Line, PathVerb::Line, PathVerb::Line, PathVerb::Close};
    box.points = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    return box;
}

std::optional<AdjustedStroke> adjustedGridStroke(const engine::PathShape& shape, double width) {
    if (!straightOnly(shape) || !allAlongTheGrid(shape)) return std::nullopt;
    AdjustedStroke adjusted{shape, std::max(1.0, std::floor(width + 0.5))};
    // An odd width centred on a pixel's middle, an even one on its edge,
    // puts both sides on pixel boundaries.
    bool odd = std::fmod(adjusted.width, 2) == 1;
    auto snap = [odd](double v) { return odd ? std::floor(v) + 0.5 : std::floor(v + 0.5); };
    for (ExactPoint& p : adjusted.shape.points) p = {snap(p.x), snap(p.y)};
    return adjusted;
}

}  // namespace folivex::html
