// An OpenType file from its tables: the table directory with checksums,
// tables padded to four bytes, and head.checkSumAdjustment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace folivex::webfont {

struct SfntTable {
    std::string tag;  // four characters
    std::vector<uint8_t> bytes;
};

// `version` is 0x4F54544F ('OTTO') for CFF outlines.
std::vector<uint8_t> writeSfnt(uint32_t version, std::vector<SfntTable> tables);

}  // namespace folivex::webfont
