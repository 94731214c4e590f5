/*
 * Wraps a pixman region in a value type that owns its storage: constructors initialise it, the
 * destructor releases it, and copies are deep. The factories start from an empty region and swap
 * its contents for a rectangle or a list of boxes; polygons are first turned into boxes by the
 * scan conversion. The combining operations work in place, and the const forms run them on a copy.
 */
#include "geometry/Region.h"

#include "geometry/PolygonSpans.h"

#include <utility>

namespace folivex::geometry {

Region::Region() { pixman_region32_init(&region_); }

Region::~Region() { pixman_region32_fini(&region_); }

Region::Region(const Region& other) {
    // The copy writes into an existing region, so the destination must be initialised first.
    pixman_region32_init(&region_);
    pixman_region32_copy(&region_, const_cast<pixman_region32_t*>(&other.region_));
}

Region& Region::operator=(const Region& other) {
    if (this != &other) pixman_region32_copy(&region_, const_cast<pixman_region32_t*>(&other.region_));
    return *this;
}

// Delegating to the default constructor gives the swap a valid empty region to hand over, so
// `other` ends up empty and can still be destroyed.
Region::Region(Region&& other) noexcept : Region() { std::swap(region_, other.region_); }

// The old contents move into `other` and are released when it is destroyed or reassigned.
Region& Region::operator=(Region&& other) noexcept {
    std::swap(region_, other.region_);
    return *this;
}

Region Region::rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Region result;
    if (left < right && top < bottom) {
        pixman_region32_fini(&result.region_);
        // The subtraction is done in 64 bits because the extent can exceed int32_t: from
        // -2000000000 to 2000000000 is 4000000000, which still fits uint32_t.
        pixman_region32_init_rect(&result.region_, left, top, uint32_t(int64_t(right) - left),
                                  uint32_t(int64_t(bottom) - top));
    }
    return result;
}

Region Region::fromRects(const std::vector<pixman_box32_t>& boxes) {
    Region result;
    if (boxes.empty()) return result;
    pixman_region32_fini(&result.region_);
    if (!pixman_region32_init_rects(&result.region_, boxes.data(), int(boxes.size()))) {
        // After a failed build the region is initialised again, so the caller gets an empty region
        // that the destructor can release.
        pixman_region32_init(&result.region_);
    }
    return result;
}

Region Region::polygon(std::span<const PixelPoint> points, FillRule rule) {
    return fromRects(scanPolygon(points, rule));
}

Region Region::fromRectangles(std::span<const PixelRect> rectangles) {
    std::vector<pixman_box32_t> boxes;
    boxes.reserve(rectangles.size());
    for (const PixelRect& r : rectangles) {
        if (r.left < r.right && r.top < r.bottom) boxes.push_back({r.left, r.top, r.right, r.bottom});
    }
    return fromRects(boxes);
}

Region Region::united(const Region& other) const {
    Region result(*this);
    result.uniteWith(other);
    return result;
}

Region Region::intersected(const Region& other) const {
    Region result(*this);
    result.intersectWith(other);
    return result;
}

void Region::uniteWith(const Region& other) {
    pixman_region32_union(&region_, &region_, const_cast<pixman_region32_t*>(&other.region_));
}

void Region::intersectWith(const Region& other) {
    pixman_region32_intersect(&region_, &region_, const_cast<pixman_region32_t*>(&other.region_));
}

bool Region::isEmpty() const { return !pixman_region32_not_empty(const_cast<pixman_region32_t*>(&region_)); }

PixelRect Region::bounds() const {
    if (isEmpty()) return {};
    const pixman_box32_t* box = pixman_region32_extents(const_cast<pixman_region32_t*>(&region_));
    return {box->x1, box->y1, box->x2, box->y2};
}

std::vector<PixelRect> Region::rectangles() const {
    int count = 0;
    // The boxes belong to the region, so they are copied out and the result stays valid after the
    // region changes.
    const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(&region_), &count);
    std::vector<PixelRect> result;
    result.reserve(size_t(count));
    for (int i = 0; i < count; ++i) result.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    return result;
}

bool Region::contains(int32_t x, int32_t y) const {
    return pixman_region32_contains_point(const_cast<pixman_region32_t*>(&region_), x, y, nullptr);
}

// pixman compares the extents too, and an empty result (of an intersection,
// say) keeps extents of its own: every empty region is the same set.
bool Region::operator==(const Region& other) const {
    // With one side empty the answer is false, with both it is true; pixman compares only
    // non-empty regions.
    if (isEmpty() || other.isEmpty()) return isEmpty() && other.isEmpty();
    return pixman_region32_equal(const_cast<pixman_region32_t*>(&region_),
                                 const_cast<pixman_region32_t*>(&other.region_));
}

}  // namespace folivex::geometry
