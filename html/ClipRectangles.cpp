/*
 * Decodes region bytes into rectangles. The header and the count are checked against the buffer's
 * size first, because the read helpers index without checking bounds.
 */
#include "html/ClipRectangles.h"

namespace folivex::html {

namespace {

constexpr uint32_t RegionHeaderSize = 32;
constexpr uint32_t RegionTypeRectangles = 1;
constexpr size_t RectangleBytes = 16;

uint32_t readUint32(const std::vector<uint8_t>& data, size_t at) {
    // Each byte is widened before its shift; as a plain int, a high byte of 0x80 or more would not
    // fit after moving 24 bits.
    return uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16 |
           uint32_t(data[at + 3]) << 24;
}

int32_t readInt32(const std::vector<uint8_t>& data, size_t at) { return int32_t(readUint32(data, at)); }

}  // namespace

std::optional<std::vector<ClipRect>> readClipRectangles(const std::vector<uint8_t>& regionData) {
    if (regionData.size() < RegionHeaderSize) return std::nullopt;
    if (readUint32(regionData, 0) != RegionHeaderSize || readUint32(regionData, 4) != RegionTypeRectangles)
        return std::nullopt;
    uint64_t count = readUint32(regionData, 8);
    // The count is checked before it sizes the reservation: 70 bytes leave 38 after the header,
    // room for 2 rectangles, so a count of 3 is refused. Surplus bytes are ignored.
    if (count > (regionData.size() - RegionHeaderSize) / RectangleBytes) return std::nullopt;

    std::vector<ClipRect> rectangles;
    rectangles.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        size_t at = RegionHeaderSize + i * RectangleBytes;
        ClipRect r{readInt32(regionData, at), readInt32(regionData, at + 4), readInt32(regionData, at + 8),
                   readInt32(regionData, at + 12)};
        if (r.left < r.right && r.top < r.bottom) rectangles.push_back(r);
    }
    return rectangles;
}

}  // namespace folivex::html
