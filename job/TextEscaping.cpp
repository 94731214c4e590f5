/*
 * Rewrites text in one pass into a new string, for an outline title or a script string. Bytes
 * without a rule are copied unchanged, so other UTF-8 text passes through whole.
 */
#include "job/TextEscaping.h"

#include <cstdio>

namespace folivex::job {

namespace {

// A script's \x takes exactly two digits, so a digit that follows in the text stays separate: a
// line feed and "1" give \x0A1.
std::string hexEscape(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02X", static_cast<unsigned>(byte));
    return text;
}

// U+2028 and U+2029 in UTF-8: E2 80 A8 and E2 80 A9.
bool isUnicodeLineSeparatorAt(const std::string& text, size_t i) {
    return i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xE2 &&
           static_cast<unsigned char>(text[i + 1]) == 0x80 &&
           (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9);
}

}  // namespace

std::string escapeOutlineTitle(const std::string& title) {
    std::string out;
    out.reserve(title.size());
    for (char c : title) {
        if (c == '"') out += "&quot;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

std::string escapeScriptString(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because a plain char can be negative from 0x80 up and would then pass the test
        // for control characters.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (isUnicodeLineSeparatorAt(text, i)) {
            out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            // Together with the loop's own step this passes all three bytes of the separator.
            i += 2;
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '"' || c == '<' || c == '>' || c < 0x20 || c == 0x7F) {
            out += hexEscape(c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace folivex::job
