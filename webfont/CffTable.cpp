// Writing the CFF table: header, Name, Top DICT, String and (empty) global
// subroutine INDEXes, charset, CharStrings INDEX and the Private DICT, in
// that order. The Top DICT's offsets are written at full width so its size
// is known before the offsets are.
#include "webfont/CffTable.h"

#include "webfont/ByteWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace folivex::webfont {

namespace {

constexpr unsigned StandardStrings = 391;  // SIDs below this name the standard strings

void indexOf(ByteWriter& out, const std::vector<std::vector<uint8_t>>& items) {
    out.u16(uint32_t(items.size()));
    if (items.empty()) return;
    size_t total = 1;
    for (const auto& item : items) total += item.size();
    const int offSize = total <= 0xFF ? 1 : total <= 0xFFFF ? 2 : total <= 0xFFFFFF ? 3 : 4;
    out.u8(offSize);
    auto offset = [&](size_t value) {
        for (int shift = 8 * (offSize - 1); shift >= 0; shift -= 8) out.u8(uint32_t(value >> shift));
    };
    size_t at = 1;
    offset(at);
    for (const auto& item : items) offset(at += item.size());
    for (const auto& item : items) out.append(item);
}

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

class DictWriter {
public:
    void integer(int32_t value) {
        if (value >= -107 && value <= 107) {
            out_.u8(value + 139);
        } else if (value >= 108 && value <= 1131) {
            out_.u8(247 + ((value - 108) >> 8));
            out_.u8(value - 108);
        } else if (value >= -1131 && value <= -108) {
            out_.u8(251 + ((-value - 108) >> 8));
            out_.u8(-value - 108);
        } else if (value >= -32768 && value <= 32767) {
            out_.u8(28);
            out_.i16(value);
        } else {
            fullWidth(value);
        }
    }
    // Always five bytes, whatever the value: for offsets filled in later.
    void fullWidth(int32_t value) {
        out_.u8(29);
        out_.i32(value);
    }
    // A real as nibbles: digits, '.', E-, E, '-', ended by 0xf.
    void real(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", value);
        std::vector<uint8_t> nibbles;
        for (const char* c = text; *c; ++c) {
            if (*c >= '0' && *c <= '9') nibbles.push_back(uint8_t(*c - '0'));
            else if (*c == '.') nibbles.push_back(0xa);
            else if (*c == '-') nibbles.push_back(0xe);
            else if (*c == 'e' && c[1] == '-') nibbles.push_back(0xc), ++c;
            else if (*c == 'e') nibbles.push_back(0xb), c += c[1] == '+';
        }
        nibbles.push_back(0xf);
        if (nibbles.size() % 2) nibbles.push_back(0xf);
        out_.u8(30);
        for (size_t i = 0; i < nibbles.size(); i += 2) out_.u8(nibbles[i] << 4 | nibbles[i + 1]);
    }
    void op(uint8_t code) { out_.u8(code); }
    void escapedOp(uint8_t code) {
        out_.u8(12);
        out_.u8(code);
    }
    std::vector<uint8_t> take() { return out_.take(); }

private:
    ByteWriter out_;
};

struct Layout {
    int32_t charset = 0, charStrings = 0, privateDict = 0, privateSize = 0;
};

std::vector<uint8_t> topDict(const CffFont& font, const Layout& at) {
    DictWriter dict;
    dict.integer(int32_t(std::floor(font.bounds.xMin)));
    dict.integer(int32_t(std::floor(font.bounds.yMin)));
    dict.integer(int32_t(std::ceil(font.bounds.xMax)));
    dict.integer(int32_t(std::ceil(font.bounds.yMax)));
    dict.op(5);  // FontBBox
    if (font.unitsPerEm != 1000) {
        const double scale = 1.0 / font.unitsPerEm;
        for (double value : {scale, 0.0, 0.0, scale, 0.0, 0.0}) dict.real(value);
        dict.escapedOp(7);  // FontMatrix
    }
    dict.fullWidth(at.charset);
    dict.op(15);  // charset
    dict.fullWidth(at.charStrings);
    dict.op(17);  // CharStrings
    dict.fullWidth(at.privateSize);
    dict.fullWidth(at.privateDict);
    dict.op(18);  // Private
    return dict.take();
}

std::vector<uint8_t> privateDict() {
    DictWriter dict;
    dict.integer(0);
    dict.op(20);  // defaultWidthX
    dict.integer(0);
    dict.op(21);  // nominalWidthX: every charstring's width operand is its width
    return dict.take();
}

// Glyph names: the standard strings for the first 390 glyphs, then "g391"
// and on; so even 65,535 glyphs stay within 16-bit string ids.
std::vector<std::vector<uint8_t>> customNames(size_t glyphCount) {
    std::vector<std::vector<uint8_t>> names;
    for (size_t glyph = StandardStrings; glyph < glyphCount; ++glyph)
        names.push_back(bytesOf("g" + std::to_string(glyph)));
    return names;
}

// Format 2: glyphs 1.. take SIDs 1.. (standard), then 391.. (custom).
std::vector<uint8_t> charset(size_t glyphCount) {
    ByteWriter out;
    out.u8(2);
    const size_t named = glyphCount - 1;  // all but .notdef
    const size_t standard = std::min<size_t>(named, StandardStrings - 1);
    if (standard > 0) {
        out.u16(1);
        out.u16(uint32_t(standard - 1));
    }
    if (named > standard) {
        out.u16(StandardStrings);
        out.u16(uint32_t(named - standard - 1));
    }
    return out.take();
}

}  // namespace

std::vector<uint8_t> writeCffTable(const CffFont& font) {
    ByteWriter head;
    head.u8(1);  // major version
    head.u8(0);
    head.u8(4);  // header size
    head.u8(4);  // absolute offsets take four bytes
    indexOf(head, {bytesOf(font.postScriptName)});

    ByteWriter strings;
    indexOf(strings, customNames(font.charStrings.size()));
    indexOf(strings, {});  // global subroutines: none
    const std::vector<uint8_t> charsetBytes = charset(font.charStrings.size());
    ByteWriter glyphs;
    indexOf(glyphs, font.charStrings);
    const std::vector<uint8_t> privateBytes = privateDict();

    // The Top DICT INDEX's size does not depend on the offsets it holds.
    ByteWriter probe;
    indexOf(probe, {topDict(font, {})});
    Layout at;
    at.charset = int32_t(head.size() + probe.size() + strings.size());
    at.charStrings = at.charset + int32_t(charsetBytes.size());
    at.privateDict = at.charStrings + int32_t(glyphs.size());
    at.privateSize = int32_t(privateBytes.size());

    ByteWriter out;
    out.append(head.bytes());
    indexOf(out, {topDict(font, at)});
    out.append(strings.bytes());
    out.append(charsetBytes);
    out.append(glyphs.bytes());
    out.append(privateBytes);
    return out.take();
}

}  // namespace folivex::webfont
