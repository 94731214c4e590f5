/*
 * The leading bytes choose one of three decoders, each filtering zeros and line breaks while it
 * produces UTF-8. A last step covers the titles that come out with nothing left.
 */
#include "engine/OutlineTitle.h"

#include "platform/Utf8.h"

#include <poppler/CharTypes.h>
#include <poppler/PDFDocEncoding.h>

#include <cstdint>

namespace folivex::engine {

namespace {

// Line breaks would end the outline file's line: they become spaces.
char32_t withoutLineBreak(char32_t point) { return point == '\r' || point == '\n' ? char32_t(' ') : point; }

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Zero units are dropped; double quotes become spaces.
std::string fromUtf16BigEndian(const std::string& raw) {
    std::u16string units;
    // Needs at least the two mark bytes, or the unsigned subtraction wraps; the caller asks for
    // three. An odd last byte is ignored: 7 bytes give (7 - 2) / 2 = 2 units.
    size_t unitCount = (raw.size() - 2) / 2;
    for (size_t i = 0; i < unitCount; ++i) {
        char16_t unit = char16_t(uint8_t(raw[2 + 2 * i]) << 8 | uint8_t(raw[3 + 2 * i]));
        if (unit == 0) continue;
        units += unit == '"' ? u' ' : char16_t(withoutLineBreak(unit));
    }
    return platform::utf16ToUtf8(units);
}

std::string fromUtf8(const std::string& raw) {
    std::string out;
    // Starts after the three-byte mark. Replacing single bytes cannot split a character, since CR
    // and LF never occur inside a multi-byte UTF-8 sequence.
    for (size_t i = 3; i < raw.size(); ++i)
        if (raw[i] != '\0') out.push_back(raw[i] == '\r' || raw[i] == '\n' ? ' ' : raw[i]);
    return out;
}

std::string fromPdfDocEncoding(const std::string& raw) {
    std::string out;
    for (char byte : raw) {
        if (byte == '\0') continue;
        // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
        Unicode point = pdfDocEncoding[uint8_t(byte)];
        platform::appendUtf8(out, point == 0 ? platform::ReplacementCharacter : withoutLineBreak(point));
    }
    return out;
}

}  // namespace

std::string outlineTitleUtf8(const std::string& raw) {
    std::string title;
    if (raw.size() >= 3 && startsWith(raw, "\xFE\xFF")) {
        title = fromUtf16BigEndian(raw);
    } else if (startsWith(raw, "\xEF\xBB\xBF")) {
        // A bare FE FF mark matches no branch, so the title stays empty and becomes the single
        // space below.
        title = fromUtf8(raw);
    } else if (raw.size() != 2 || !startsWith(raw, "\xFE\xFF")) {
        title = fromPdfDocEncoding(raw);
    }
    return title.empty() ? " " : title;
}

}  // namespace folivex::engine
