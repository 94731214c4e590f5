// Writing WOFF2. Our fonts have CFF outlines, so no table has a WOFF2
// transform (those are for glyf, loca and hmtx); the tables go into the
// stream as they are, in directory order, without padding. We write the
// container ourselves rather than through libwoff2, whose Debian build
// prints a line to stderr for every font it compresses.
#include "webfont/Woff2Container.h"

#include "webfont/ByteWriter.h"

#include <brotli/encode.h>

#include <array>
#include <cstring>
#include <string_view>

namespace folivex::webfont {

using platform::fail;
using platform::FailureKind;
using platform::Result;

namespace {

struct TableRecord {
    uint32_t tag = 0;
    size_t offset = 0, length = 0;
};

uint32_t readU32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

std::vector<TableRecord> tablesOf(const std::vector<uint8_t>& sfnt) {
    std::vector<TableRecord> tables;
    if (sfnt.size() < 12) return tables;
    const size_t count = size_t(sfnt[4]) << 8 | sfnt[5];
    for (size_t i = 0; i < count && 12 + 16 * (i + 1) <= sfnt.size(); ++i) {
        const size_t record = 12 + 16 * i;
        TableRecord table{readU32(sfnt, record), readU32(sfnt, record + 8), readU32(sfnt, record + 12)};
        if (table.offset + table.length > sfnt.size()) return {};
        tables.push_back(table);
    }
    return tables;
}

// The tags WOFF2 numbers (flags bits 0-5) that our fonts use.
int knownTagIndex(uint32_t tag) {
    constexpr std::array<std::string_view, 14> known = {"cmap", "head", "hhea", "hmtx", "maxp", "name", "OS/2",
                                                        "post", "cvt ", "fpgm", "glyf", "loca", "prep", "CFF "};
    for (size_t i = 0; i < known.size(); ++i) {
        const auto& name = known[i];
        const uint32_t value = uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 |
                               uint32_t(uint8_t(name[2])) << 8 | uint8_t(name[3]);
        if (value == tag) return int(i);
    }
    return -1;
}

constexpr int ArbitraryTag = 63;

void base128(ByteWriter& out, uint32_t value) {
    uint8_t digits[5];
    int count = 0;
    do {
        digits[count++] = uint8_t(value & 0x7F);
        value >>= 7;
    } while (value);
    while (count-- > 0) out.u8(digits[count] | (count ? 0x80 : 0));
}

}  // namespace

Result<std::vector<uint8_t>> woff2FromSfnt(const std::vector<uint8_t>& sfnt, int brotliQuality) {
    const std::vector<TableRecord> tables = tablesOf(sfnt);
    if (tables.empty()) return fail(FailureKind::BadInput, "the font has no tables");

    std::vector<uint8_t> stream;
    ByteWriter directory;
    for (const TableRecord& table : tables) {
        const int index = knownTagIndex(table.tag);
        directory.u8(index >= 0 ? index : ArbitraryTag);  // transform version 0: none, for these tables
        if (index < 0) directory.u32(table.tag);
        base128(directory, uint32_t(table.length));
        stream.insert(stream.end(), sfnt.begin() + table.offset, sfnt.begin() + table.offset + table.length);
    }

    std::vector<uint8_t> compressed(BrotliEncoderMaxCompressedSize(stream.size()));
    size_t compressedSize = compressed.size();
    if (compressed.empty() || !BrotliEncoderCompress(brotliQuality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_FONT,
                                                     stream.size(), stream.data(), &compressedSize, compressed.data()))
        return fail(FailureKind::BadInput, "the web font could not be compressed");
    compressed.resize(compressedSize);

    constexpr size_t HeaderSize = 48;
    const size_t unpadded = HeaderSize + directory.size() + compressed.size();
    const size_t total = (unpadded + 3) & ~size_t(3);
    ByteWriter out;
    out.tag("wOF2");
    out.u32(readU32(sfnt, 0));  // flavor: the sfnt's version ('OTTO')
    out.u32(uint32_t(total));
    out.u16(uint32_t(tables.size()));
    out.u16(0);                      // reserved
    out.u32(uint32_t(sfnt.size()));  // totalSfntSize
    out.u32(uint32_t(compressed.size()));
    out.u16(1);     // majorVersion
    out.u16(0);     // minorVersion
    out.zeros(20);  // no metadata, no private data
    out.append(directory.bytes());
    out.append(compressed);
    out.padTo4();
    return out.take();
}

}  // namespace folivex::webfont
