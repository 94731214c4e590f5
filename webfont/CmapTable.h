// The cmap table: a Windows Unicode BMP subtable (format 4), and a full
// Unicode subtable (format 12) when some code point lies beyond the BMP or
// the BMP's segments do not fit format 4.
#pragma once

#include <cstdint>
#include <vector>

namespace folivex::webfont {

struct CmapEntry {
    char32_t codePoint = 0;
    uint16_t glyph = 0;
};

// `entries` sorted by code point, each code point once, none of them U+FFFF.
std::vector<uint8_t> writeCmapTable(const std::vector<CmapEntry>& entries);

}  // namespace folivex::webfont
