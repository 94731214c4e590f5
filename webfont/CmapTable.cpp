// Writing the cmap table. Runs of consecutive code points that map to
// consecutive glyphs become one segment (format 4) or group (format 12), so
// a font whose glyphs are ordered by code point needs one per run.
#include "webfont/CmapTable.h"

#include "webfont/ByteWriter.h"

#include <algorithm>

namespace folivex::webfont {

namespace {

struct Run {
    char32_t first = 0, last = 0;
    uint16_t firstGlyph = 0;
};

std::vector<Run> runsOf(const std::vector<CmapEntry>& entries, char32_t below) {
    std::vector<Run> runs;
    for (const CmapEntry& entry : entries) {
        if (entry.codePoint >= below) break;
        if (!runs.empty()) {
            Run& run = runs.back();
            if (entry.codePoint == run.last + 1 && entry.glyph == run.firstGlyph + (run.last + 1 - run.first)) {
                run.last = entry.codePoint;
                continue;
            }
        }
        runs.push_back({entry.codePoint, entry.codePoint, entry.glyph});
    }
    return runs;
}

// Format 4's length is 16 bits: 16 bytes of header and 8 per segment.
constexpr size_t MostFormat4Segments = (0xFFFF - 16) / 8;

std::vector<uint8_t> format4(std::vector<Run> runs) {
    if (runs.size() >= MostFormat4Segments) runs.resize(MostFormat4Segments - 1);
    runs.push_back({0xFFFF, 0xFFFF, 0});  // the closing segment every format 4 ends with: U+FFFF to glyph 0
    const uint32_t segments = uint32_t(runs.size());
    uint32_t power = 1, log2 = 0;
    while (power * 2 <= segments) power *= 2, ++log2;
    ByteWriter out;
    out.u16(4);
    out.u16(16 + 8 * segments);
    out.u16(0);  // language
    out.u16(segments * 2);
    out.u16(power * 2);  // searchRange
    out.u16(log2);       // entrySelector
    out.u16(segments * 2 - power * 2);
    for (const Run& run : runs) out.u16(run.last);
    out.u16(0);  // reserved pad
    for (const Run& run : runs) out.u16(run.first);
    for (const Run& run : runs) out.u16((run.firstGlyph - run.first) & 0xFFFF);  // idDelta, modulo 65536
    for (size_t i = 0; i < runs.size(); ++i) out.u16(0);                         // idRangeOffset: deltas only
    return out.take();
}

std::vector<uint8_t> format12(const std::vector<Run>& runs) {
    ByteWriter out;
    out.u16(12);
    out.u16(0);
    out.u32(uint32_t(16 + 12 * runs.size()));
    out.u32(0);  // language
    out.u32(uint32_t(runs.size()));
    for (const Run& run : runs) {
        out.u32(run.first);
        out.u32(run.last);
        out.u32(run.firstGlyph);
    }
    return out.take();
}

}  // namespace

std::vector<uint8_t> writeCmapTable(const std::vector<CmapEntry>& entries) {
    const std::vector<Run> bmp = runsOf(entries, 0xFFFF);
    const std::vector<Run> all = runsOf(entries, 0x110000);
    const bool needsFull = all.size() > bmp.size() || bmp.size() >= MostFormat4Segments;
    std::vector<std::vector<uint8_t>> subtables{format4(bmp)};
    if (needsFull) subtables.push_back(format12(all));

    ByteWriter out;
    out.u16(0);  // version
    out.u16(uint32_t(subtables.size()));
    uint32_t offset = 4 + 8 * uint32_t(subtables.size());
    const uint16_t encodings[] = {1, 10};  // Windows: Unicode BMP, Unicode full
    for (size_t i = 0; i < subtables.size(); ++i) {
        out.u16(3);
        out.u16(encodings[i]);
        out.u32(offset);
        offset += uint32_t(subtables[i].size());
    }
    for (const auto& subtable : subtables) out.append(subtable);
    return out.take();
}

}  // namespace folivex::webfont
