/*
 * Keeps a set of pixels as a pixman region with value semantics: each object owns the box data
 * behind region_, so copies duplicate it and moves swap it. Regions come from a rectangle, a box
 * list, a polygon or a binary form, and the last three meet in fromRects, which hands the boxes to
 * pixman. uniteWith and intersectWith change region_ in place; united and intersected run them on
 * a copy. The const_casts only serve pixman's parameter types, as the operands behind them are
 * read and not changed.
 */
#include "html/Region.h"

#include "html/PolygonSpans.h"

#include <utility>

namespace folivex::html {

namespace {

constexpr uint32_t RegionHeaderSize = 32;
constexpr uint32_t RegionTypeRectangles = 1;
constexpr uint32_t RectangleBytes = 16;

// Lowest byte first, whatever the machine's byte order: 32 becomes the hex bytes 20 00 00 00.
void putUint32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Needs at + 4 <= data.size(). Each byte is widened to unsigned before its shift, so a top byte of
// 0x80 or more does not run into an int's sign.
uint32_t readUint32(std::span<const uint8_t> data, size_t at) {
    return uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16 |
           uint32_t(data[at + 3]) << 24;
}

int32_t readInt32(std::span<const uint8_t> data, size_t at) { return int32_t(readUint32(data, at)); }

}  // namespace

Region::Region() { pixman_region32_init(&region_); }

Region::~Region() { pixman_region32_fini(&region_); }

Region::Region(const Region& other) {
    pixman_region32_init(&region_);
    pixman_region32_copy(&region_, const_cast<pixman_region32_t*>(&other.region_));
}

Region& Region::operator=(const Region& other) {
    if (this != &other) pixman_region32_copy(&region_, const_cast<pixman_region32_t*>(&other.region_));
    return *this;
}

// Starting from an empty region leaves other valid after the swap, so its destructor still has a
// region to finalise.
Region::Region(Region&& other) noexcept : Region() { std::swap(region_, other.region_); }

Region& Region::operator=(Region&& other) noexcept {
    std::swap(region_, other.region_);
    return *this;
}

Region Region::rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Region result;
    // Inverted or zero-sized edges give the empty region. The 64-bit subtraction cannot overflow:
    // from -2147483648 to 2147483647 the width is 4294967295, which still fits uint32_t.
    if (left < right && top < bottom) {
        pixman_region32_fini(&result.region_);
        pixman_region32_init_rect(&result.region_, left, top, uint32_t(int64_t(right) - left),
                                  uint32_t(int64_t(bottom) - top));
    }
    return result;
}

Region Region::fromRects(const std::vector<pixman_box32_t>& boxes) {
    Region result;
    if (boxes.empty()) return result;
    // pixman's init calls overwrite the struct without freeing it, so the old region is finalised
    // first. If init_rects fails, the region is initialised again as empty and stays valid for the
    // destructor.
    pixman_region32_fini(&result.region_);
    if (!pixman_region32_init_rects(&result.region_, boxes.data(), int(boxes.size()))) {
        pixman_region32_init(&result.region_);
    }
    return result;
}

Region Region::polygon(std::span<const RegionPoint> points, FillRule rule) {
    return fromRects(scanPolygon(points, rule));
}

std::optional<Region> Region::fromRegionData(std::span<const uint8_t> data) {
    if (data.size() < RegionHeaderSize) return std::nullopt;
    if (readUint32(data, 0) != RegionHeaderSize || readUint32(data, 4) != RegionTypeRectangles) return std::nullopt;
    uint64_t count = readUint32(data, 8);
    uint64_t rectBytes = readUint32(data, 12);
    // In 64 bits the product cannot wrap; in 32 bits a count of 0x10000000 would give 0. The exact
    // size match also bounds count by the input's length before reserve uses it: 2 rectangles need
    // 32 + 32 = 64 bytes.
    if (rectBytes != count * RectangleBytes || data.size() != RegionHeaderSize + rectBytes) return std::nullopt;

    std::vector<pixman_box32_t> boxes;
    boxes.reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        size_t at = RegionHeaderSize + i * RectangleBytes;
        pixman_box32_t box{readInt32(data, at), readInt32(data, at + 4), readInt32(data, at + 8),
                           readInt32(data, at + 12)};
        // One inverted box rejects the whole input, while a box without area is merely dropped.
        if (box.x1 > box.x2 || box.y1 > box.y2) return std::nullopt;
        if (box.x1 < box.x2 && box.y1 < box.y2) boxes.push_back(box);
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

RegionRect Region::bounds() const {
    if (isEmpty()) return {};
    const pixman_box32_t* box = pixman_region32_extents(const_cast<pixman_region32_t*>(&region_));
    return {box->x1, box->y1, box->x2, box->y2};
}

std::vector<RegionRect> Region::rectangles() const {
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(&region_), &count);
    std::vector<RegionRect> result;
    result.reserve(size_t(count));
    for (int i = 0; i < count; ++i) result.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    return result;
}

// Right and bottom edges are outside: rectangle(0, 0, 10, 10) contains (9, 9) but not (10, 10).
bool Region::contains(int32_t x, int32_t y) const {
    return pixman_region32_contains_point(const_cast<pixman_region32_t*>(&region_), x, y, nullptr);
}

// pixman compares the extents too, and an empty result (of an intersection,
// say) keeps extents of its own: every empty region is the same set.
bool Region::operator==(const Region& other) const {
    if (isEmpty() || other.isEmpty()) return isEmpty() && other.isEmpty();
    return pixman_region32_equal(const_cast<pixman_region32_t*>(&region_),
                                 const_cast<pixman_region32_t*>(&other.region_));
}

// Writes what fromRegionData reads. One rectangle gives 48 bytes: size 32, type 1, count 1, length
// 16, the bounds, then the box. The reader skips the bounds.
std::vector<uint8_t> Region::toRegionData() const {
    std::vector<RegionRect> rects = rectangles();
    RegionRect box = bounds();
    std::vector<uint8_t> out;
    out.reserve(RegionHeaderSize + rects.size() * RectangleBytes);
    putUint32(out, RegionHeaderSize);
    putUint32(out, RegionTypeRectangles);
    putUint32(out, uint32_t(rects.size()));
    putUint32(out, uint32_t(rects.size() * RectangleBytes));
    for (int32_t v : {box.left, box.top, box.right, box.bottom}) putUint32(out, uint32_t(v));
    for (const RegionRect& r : rects) {
        for (int32_t v : {r.left, r.top, r.right, r.bottom}) putUint32(out, uint32_t(v));
    }
    return out;
}

}  // namespace folivex::html
