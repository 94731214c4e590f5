/*
 * Escapes text for HTML and face names for CSS one byte at a time, appending to the caller's
 * string. Every byte it replaces is below 0x80, so multi-byte UTF-8 sequences pass through whole.
 */
#include "html/HtmlEscape.h"

namespace folivex::html {

namespace {

const char* characterReference(char c) {
    switch (c) {
    case '"': return "&quot;";
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    default: return nullptr;
    }
}

// Taken unsigned, since a signed byte above 0x7F would be negative and count as a control
// character.
bool needsCssEscape(unsigned char c) {
    if (c < 0x20 || c == 0x7F) return true;
    switch (c) {
    case '<':
    case '>':
    case '{':
    case '}':
    case ';':
    case '"':
    case '\'':
    case '\\':
    case '/':  // "/*" would open a comment that swallows the rest of the rules
        return true;
    default: return false;
    }
}

void appendHexCode(std::string& out, unsigned char c) {
    static constexpr char digits[] = "0123456789abcdef";
    if (c >= 0x10) out += digits[c >> 4];
    out += digits[c & 0x0F];
}

}  // namespace

void appendEscapedText(std::string& out, std::string_view text) {
    for (char c : text) {
        if (const char* reference = characterReference(c)) out += reference;
        else out += c;
    }
}

std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendEscapedText(out, text);
    return out;
}

void appendCssFaceName(std::string& out, std::string_view faceName) {
    for (char c : faceName) {
        auto byte = static_cast<unsigned char>(c);
        if (!needsCssEscape(byte)) {
            out += c;
            continue;
        }
        out += '\\';
        appendHexCode(out, byte);
        // The space ends the escape: "a;b" becomes "a\3b b", while without it the b would be read
        // as a third hexadecimal digit.
        out += ' ';
    }
}

}  // namespace folivex::html
