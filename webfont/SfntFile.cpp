// Assembling the sfnt: tables sorted by tag, each checksummed and padded.
#include "webfont/SfntFile.h"

#include "webfont/ByteWriter.h"

#include <algorithm>

namespace folivex::webfont {

namespace {

// Adds big-endian 32-bit words, wrapping on overflow. Missing bytes of the last word count as
// zero, so the sum matches the padded table: 00 00 00 01 02 gives 0x02000001.
uint32_t checksum(const uint8_t* data, size_t size) {
    uint32_t sum = 0;
    for (size_t i = 0; i < size; i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k) word = word << 8 | (i + k < size ? data[i + k] : 0);
        sum += word;
    }
    return sum;
}

}  // namespace

std::vector<uint8_t> writeSfnt(uint32_t version, std::vector<SfntTable> tables) {
    std::sort(tables.begin(), tables.end(), [](const SfntTable& a, const SfntTable& b) { return a.tag < b.tag; });
    const uint32_t count = uint32_t(tables.size());
    // The largest power of two within the count: nine tables give 8 and log2 3, so searchRange is
    // 128 and rangeShift 16.
    uint32_t power = 1, log2 = 0;
    while (power * 2 <= count) power *= 2, ++log2;
    ByteWriter out;
    out.u32(version);
    out.u16(count);
    out.u16(power * 16);  // searchRange
    out.u16(log2);        // entrySelector
    out.u16(count * 16 - power * 16);
    uint32_t offset = 12 + 16 * count;
    size_t headAt = 0;
    for (const SfntTable& table : tables) {
        if (table.tag == "head") headAt = offset;
        out.tag(table.tag);
        out.u32(checksum(table.bytes.data(), table.bytes.size()));
        out.u32(offset);
        out.u32(uint32_t(table.bytes.size()));
        // Rounds up as padTo4 does below, 5 to 8, so the recorded offsets stay true.
        offset += (uint32_t(table.bytes.size()) + 3) & ~3u;
    }
    for (const SfntTable& table : tables) {
        out.append(table.bytes);
        out.padTo4();
    }
    // Must come last, while the field still holds zero, since the sum covers the whole file. An
    // offset of 0 means no head table, as the directory comes first.
    if (headAt) out.patchU32(headAt + 8, 0xB1B0AFBA - checksum(out.bytes().data(), out.size()));
    return out.take();
}

}  // namespace folivex::webfont
