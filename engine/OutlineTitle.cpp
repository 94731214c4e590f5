#include "engine/OutlineTitle.h"

#include <poppler/CharTypes.h>
#include <poppler/PDFDocEncoding.h>

#include <cstdint>

namespace folivex::engine {

namespace {

constexpr char32_t Replacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t point) {
    if (point == '\r' || point == '\n') point = ' ';
    if (point >= 0xD800 && point <= 0xDFFF) point = Replacement;
    if (point < 0x80) {
        out.push_back(char(point));
    } else if (point < 0x800) {
        out.push_back(char(0xC0 | (point >> 6)));
        out.push_back(char(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.push_back(char(0xE0 | (point >> 12)));
        out.push_back(char(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(char(0x80 | (point & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (point >> 18)));
        out.push_back(char(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(char(0x80 | (point & 0x3F)));
    }
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::string fromUtf16BigEndian(const std::string& raw) {
    std::string out;
    size_t unitCount = (raw.size() - 2) / 2;
    for (size_t i = 0; i < unitCount; ++i) {
        char32_t unit = uint8_t(raw[2 + 2 * i]) << 8 | uint8_t(raw[3 + 2 * i]);
        if (unit == 0) break;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < unitCount) {
            char32_t low = uint8_t(raw[4 + 2 * i]) << 8 | uint8_t(raw[5 + 2 * i]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        appendUtf8(out, unit == '"' ? char32_t(' ') : unit);
    }
    return out;
}

std::string fromUtf8(const std::string& raw) {
    std::string out;
    for (size_t i = 3; i < raw.size() && raw[i] != '\0'; ++i) out.push_back(raw[i] == '\r' || raw[i] == '\n' ? ' ' : raw[i]);
    return out;
}

std::string fromPdfDocEncoding(const std::string& raw) {
    std::string out;
    for (char byte : raw) {
        if (byte == '\0') break;
        Unicode point = pdfDocEncoding[uint8_t(byte)];
        appendUtf8(out, point == 0 ? Replacement : char32_t(point));
    }
    return out;
}

}  // namespace

std::string outlineTitleUtf8(const std::string& raw) {
    std::string title;
    if (raw.size() >= 3 && startsWith(raw, "\xFE\xFF")) {
        title = fromUtf16BigEndian(raw);
    } else if (startsWith(raw, "\xEF\xBB\xBF")) {
        title = fromUtf8(raw);
    } else if (raw.size() != 2 || !startsWith(raw, "\xFE\xFF")) {
        title = fromPdfDocEncoding(raw);
    }
    return title.empty() ? " " : title;
}

}  // namespace folivex::engine
