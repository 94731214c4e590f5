/*
 * Encodes code points and UTF-16 as UTF-8, and checks bytes for being UTF-8. utf16ToUtf8 joins
 * surrogate pairs and passes each code point to appendUtf8, which does all the encoding and
 * replacement. isUtf8 stands apart: it decodes each sequence itself and stops at the first bad
 * one.
 */
#include "platform/Utf8.h"

namespace folivex::platform {

namespace {

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void appendUtf8(std::string& out, char32_t point) {
    if (isHighSurrogate(point) || isLowSurrogate(point) || point > 0x10FFFF) point = ReplacementCharacter;
    // The size of the point picks one to four bytes. U+00E9 takes two: 0xC0 | 3 is C3, and 0x80 |
    // 0x29 is A9.
    if (point < 0x80) {
        out += char(point);
    } else if (point < 0x800) {
        out += char(0xC0 | (point >> 6));
        out += char(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += char(0xE0 | (point >> 12));
        out += char(0x80 | ((point >> 6) & 0x3F));
        out += char(0x80 | (point & 0x3F));
    } else {
        out += char(0xF0 | (point >> 18));
        out += char(0x80 | ((point >> 12) & 0x3F));
        out += char(0x80 | ((point >> 6) & 0x3F));
        out += char(0x80 | (point & 0x3F));
    }
}

std::string utf16ToUtf8(std::u16string_view units) {
    std::string out;
    // An upper bound: a single unit needs at most three bytes, and a pair needs four for its two
    // units.
    out.reserve(units.size() * 3);
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t unit = units[i];
        if (isHighSurrogate(unit) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
            ++i;
        } else {
            appendUtf8(out, unit);  // an unpaired surrogate becomes U+FFFD there
        }
    }
    return out;
}

bool isUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        // Length 0 means a continuation byte in lead position. The bounds test must precede the
        // loop, which reads bytes[i + k] unchecked.
        if (length == 0 || lead > 0xF4 || i + length > bytes.size()) return false;
        // Keeps the lead's payload bits: five for length 2, four for 3, three for 4.
        char32_t point = lead & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k) {
            unsigned char next = bytes[i + k];
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        // Indexed by length. C0 80 decodes to 0, below 0x80, so it is refused as overlong.
        constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace folivex::platform
