/*
 * Walks a byte string one UTF-8 character at a time and builds a JSON string from it, so that a
 * damaged spot costs only its own bytes. Multi-byte characters pass through unchanged; the
 * hexadecimal form keeps the exact bytes where the string cannot.
 */
#include "cli/JsonText.h"

#include "platform/Utf8.h"

#include <cstdio>

namespace folivex::cli {

namespace {

// How many bytes from `at` form one well-formed UTF-8 character; 0 when
// the byte there starts none.
size_t characterLength(std::string_view bytes, size_t at) {
    unsigned char lead = bytes[at];
    // The lead byte alone decides the length to try; 0x80 to 0xBF only continue a character and
    // give 0.
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > bytes.size()) return 0;
    return platform::isUtf8(bytes.substr(at, length)) ? length : 0;
}

void appendEscaped(std::string& out, unsigned char byte) {
    switch (byte) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    }
    if (byte < 0x20 || byte == 0x7F) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
        out += escaped;
    } else {
        out += char(byte);
    }
}

}  // namespace

std::string jsonString(std::string_view bytes) {
    std::string out = "\"";
    for (size_t at = 0; at < bytes.size();) {
        size_t length = characterLength(bytes, at);
        if (length == 0) {
            out += "\\ufffd";
            ++at;
        } else if (length == 1) {
            appendEscaped(out, bytes[at++]);
        } else {
            out.append(bytes.substr(at, length));
            at += length;
        }
    }
    return out + "\"";
}

std::string hexBytes(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        // The unsigned loop variable keeps both indexes within 0 to 15.
        out += Digits[byte >> 4];
        out += Digits[byte & 0xF];
    }
    return out;
}

}  // namespace folivex::cli
