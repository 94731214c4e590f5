// Random polygons through the exact scan conversion and the region
// operations, each compared pixel by pixel with a slow, independent
// point-in-polygon test; random rectangle lists into regions, compared with
// the plain union of the rectangles.
#include "FuzzCheck.h"
#include "FuzzInput.h"

#include "geometry/PolygonSpans.h"
#include "geometry/Region.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace folivex;
using geometry::FillRule;
using geometry::PixelRect;
using geometry::Region;
using RegionPoint = geometry::PixelPoint;

constexpr size_t MostPoints = 24;

// Does the centre of pixel (px, py) lie inside the polygon under `rule`?
// Worked in doubled coordinates so the centre is a whole point. An edge
// counts for the rows from its upper end (included) to its lower end
// (excluded), when it lies at or left of the centre: a centre on a left
// edge is inside, one on a right edge outside.
bool coversPixel(const std::vector<RegionPoint>& points, FillRule rule, int32_t px, int32_t py) {
    int64_t cx = 2 * int64_t(px) + 1, cy = 2 * int64_t(py) + 1;
    int winding = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        RegionPoint a = points[i], b = points[(i + 1) % points.size()];
        int64_t ax = 2 * int64_t(a.x), ay = 2 * int64_t(a.y), bx = 2 * int64_t(b.x), by = 2 * int64_t(b.y);
        int direction = 1;
        if (ay > by) {
            std::swap(ax, bx);
            std::swap(ay, by);
            direction = -1;
        }
        if (ay == by || cy < ay || cy >= by) continue;
        // The edge's x at cy is ax + (cy - ay) * (bx - ax) / (by - ay); compare without dividing.
        if (ax * (by - ay) + (cy - ay) * (bx - ax) <= cx * (by - ay)) winding += direction;
    }
    return rule == FillRule::EvenOdd ? (winding & 1) != 0 : winding != 0;
}

std::vector<RegionPoint> readPolygon(fuzz::FuzzInput& input) {
    size_t count = input.byte() % (MostPoints + 1);
    std::vector<RegionPoint> points;
    for (size_t i = 0; i < count; ++i) points.push_back({input.signedByte(), input.signedByte()});
    return points;
}

// The pixels worth comparing: the polygons' bounding box and a pixel more;
// outside it neither the slow test nor the region may cover anything.
PixelRect window(const std::vector<RegionPoint>& a, const std::vector<RegionPoint>& b = {}) {
    PixelRect box{0, 0, 0, 0};
    bool first = true;
    for (const auto* points : {&a, &b}) {
        for (RegionPoint p : *points) {
            box = first ? PixelRect{p.x, p.y, p.x, p.y}
                        : PixelRect{std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                                    std::max(box.bottom, p.y)};
            first = false;
        }
    }
    return {box.left - 1, box.top - 1, box.right + 1, box.bottom + 1};
}

bool inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

FillRule readRule(fuzz::FuzzInput& input) { return input.byte() & 1 ? FillRule::Winding : FillRule::EvenOdd; }

// The region's rectangles do not overlap, and give the same region back.
void checkRectangles(const Region& region) {
    std::vector<PixelRect> rects = region.rectangles();
    for (size_t i = 0; i < rects.size(); ++i) {
        FUZZ_CHECK(rects[i].left < rects[i].right && rects[i].top < rects[i].bottom);
        for (size_t j = i + 1; j < rects.size(); ++j) {
            bool apart = rects[i].right <= rects[j].left || rects[j].right <= rects[i].left ||
                         rects[i].bottom <= rects[j].top || rects[j].bottom <= rects[i].top;
            FUZZ_CHECK(apart);
        }
    }
    FUZZ_CHECK(Region::fromRectangles(rects) == region);
}

void polygonAgainstSlowCheck(fuzz::FuzzInput& input) {
    std::vector<RegionPoint> points = readPolygon(input);
    FillRule rule = readRule(input);
    Region region = Region::polygon(points, rule);
    PixelRect area = window(points);
    FUZZ_CHECK(region.isEmpty() || inside(region.bounds(), area));
    for (int32_t y = area.top; y < area.bottom; ++y)
        for (int32_t x = area.left; x < area.right; ++x)
            FUZZ_CHECK(region.contains(x, y) == coversPixel(points, rule, x, y));
    checkRectangles(region);
}

void combinationsAgainstSlowCheck(fuzz::FuzzInput& input) {
    std::vector<RegionPoint> a = readPolygon(input), b = readPolygon(input);
    FillRule ruleA = readRule(input), ruleB = readRule(input);
    Region first = Region::polygon(a, ruleA), second = Region::polygon(b, ruleB);
    Region both = first.intersected(second), either = first.united(second);
    Region inPlace = first;
    inPlace.intersectWith(second);
    FUZZ_CHECK(inPlace == both);
    PixelRect area = window(a, b);
    FUZZ_CHECK(either.isEmpty() || inside(either.bounds(), area));
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x) {
            bool inA = coversPixel(a, ruleA, x, y);
            bool inB = coversPixel(b, ruleB, x, y);
            FUZZ_CHECK(both.contains(x, y) == (inA && inB));
            FUZZ_CHECK(either.contains(x, y) == (inA || inB));
        }
    }
    checkRectangles(both);
    checkRectangles(either);
}

// x anywhere in int32: no check but that the result stays inside the limit
// the scan conversion moves points onto. The rows stay few (the scan works
// row by row, and a polygon 2^28 rows tall has as many rows of output).
void farPolygon(fuzz::FuzzInput& input) {
    size_t count = input.byte() % (MostPoints + 1);
    std::vector<RegionPoint> points;
    for (size_t i = 0; i < count; ++i) points.push_back({int32_t(input.quad()), int16_t(input.word()) / 16});
    Region region = Region::polygon(points, readRule(input));
    if (region.isEmpty()) return;
    PixelRect bounds = region.bounds();
    FUZZ_CHECK(bounds.left >= -geometry::PolygonCoordinateLimit && bounds.right <= geometry::PolygonCoordinateLimit);
    FUZZ_CHECK(bounds.top >= -geometry::PolygonCoordinateLimit && bounds.bottom <= geometry::PolygonCoordinateLimit);
}

// Rectangles (empty and inverted ones among them) into a region: it holds
// exactly the pixels of the rectangles that have an area.
void rectangleList(fuzz::FuzzInput& input) {
    std::vector<PixelRect> rects;
    while (!input.empty() && rects.size() < MostPoints)
        rects.push_back({input.signedByte(), input.signedByte(), input.signedByte(), input.signedByte()});
    Region region = Region::fromRectangles(rects);
    for (int32_t y = -128; y < 128; ++y) {
        for (int32_t x = -128; x < 128; ++x) {
            bool covered = false;
            for (const PixelRect& r : rects)
                covered = covered || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
            FUZZ_CHECK(region.contains(x, y) == covered);
        }
    }
    checkRectangles(region);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput input(data, size);
    switch (input.byte() % 4) {
    case 0: polygonAgainstSlowCheck(input); break;
    case 1: combinationsAgainstSlowCheck(input); break;
    case 2: farPolygon(input); break;
    case 3: rectangleList(input); break;
    }
    return 0;
}
