// A set of whole pixels kept as non-overlapping rectangles (a pixman
// region), with the operations the capture device and the page painter
// need: rectangles, polygons under both fill rules, union, intersection and
// the list of rectangles that clip records carry.
//
// Pixel coverage of a polygon: the pixel (px, py) belongs to the polygon's
// region when its centre (px + 0.5, py + 0.5) lies inside the polygon under
// the fill rule. A centre exactly on an edge belongs to the pixel on the
// edge's right (left edges include, right edges exclude); a centre exactly
// on a horizontal edge belongs to the area below it (top edges include,
// bottom edges exclude). So a rectangle polygon (l, t)-(r, b) covers
// exactly the pixels l..r-1 by t..b-1, the same as the rectangle region.
#pragma once

#include "geometry/PixelGeometry.h"

#include <pixman.h>

#include <cstdint>
#include <span>
#include <vector>

namespace folivex::geometry {

class Region {
public:
    // The empty region.
    Region();
    ~Region();
    Region(const Region& other);
    Region& operator=(const Region& other);
    Region(Region&& other) noexcept;
    Region& operator=(Region&& other) noexcept;

    // Right and bottom exclusive; an inverted or empty rectangle is empty.
    static Region rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // The closed polygon through `points` under `rule`. Coordinates are
    // limited to +-2^28; points beyond that are moved onto the limit.
    static Region polygon(std::span<const PixelPoint> points, FillRule rule);
    // The union of the rectangles; empty and inverted ones add nothing.
    static Region fromRectangles(std::span<const PixelRect> rectangles);

    Region united(const Region& other) const;
    Region intersected(const Region& other) const;
    void uniteWith(const Region& other);
    void intersectWith(const Region& other);

    bool isEmpty() const;
    PixelRect bounds() const;
    // Banded, non-overlapping rectangles, top to bottom and left to right.
    std::vector<PixelRect> rectangles() const;
    bool contains(int32_t x, int32_t y) const;
    bool operator==(const Region& other) const;

private:
    static Region fromRects(const std::vector<pixman_box32_t>& boxes);
    pixman_region32_t region_;
};

}  // namespace folivex::geometry
