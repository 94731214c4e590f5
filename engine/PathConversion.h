// Turns the current path of a graphics state into page pixels: exactly,
// curves and all, or as integer pixels (a polyline per subpath, compound
// polygons for pixel regions).
#pragma once

#include "engine/PageContent.h"

#include <optional>
#include <vector>

class GfxState;

namespace folivex::engine {

using PixelPath = std::vector<PixelPoint>;

// r(v): v + 0.5 truncated toward zero (values beyond +-1e9 are first moved
// onto that limit and NaN gives 0, so the conversion is always defined).
int32_t roundToPixel(double v);

// The state's current path in device pixels, one point list per subpath.
// Curve control points count as ordinary vertices (curves are not
// flattened). None when a coordinate or the transform is not finite.
std::optional<std::vector<PixelPath>> devicePath(const GfxState& state);

// The state's current path in device pixels as the PDF gives it, curves
// kept as curves; coordinates beyond +-1e9 are held at that limit. None
// when a coordinate or the transform is not finite.
std::optional<PathShape> exactDevicePath(const GfxState& state);

// The page's pixel size bounds every point: x into -width .. 2 * width,
// y into -height .. 2 * height.
struct PageBounds {
    int32_t width = 0;
    int32_t height = 0;
};

// Stroking: the subpaths as they are, clamped into the page bounds.
std::vector<PixelPath> strokePolylines(std::vector<PixelPath> subpaths, PageBounds bounds);

// Filling and clipping: every subpath is closed (its first point appended
// when the last differs) and all subpaths are joined into one compound
// polygon, each later subpath linked through the polygon's first point.
// The linking edges run there and back along the same line, so the area the
// compound polygon encloses under either fill rule is exactly that of the
// subpaths together. Points are clamped into the page bounds. Empty when
// the path has no points.
PixelPath compoundPolygon(const std::vector<PixelPath>& subpaths, PageBounds bounds);

}  // namespace folivex::engine
