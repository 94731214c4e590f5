// Escapes for text that goes into the generated pages: element text,
// attribute values and CSS font-family names.
#pragma once

#include <string>
#include <string_view>

namespace folivex::html {

// Appends text with the double quote, ampersand and angle brackets written
// as character references; every other byte goes out unchanged. Serves both
// element text and double-quoted attribute values (a single quote needs no
// reference in either).
void appendEscapedText(std::string& out, std::string_view text);
std::string escapeHtml(std::string_view text);

// Appends a face name for an unquoted font-family value. Characters that
// could end the value, the rule or the style element are written as CSS
// escapes (backslash, hexadecimal code, one space); other bytes, those above
// 0x7F included, go out unchanged.
void appendCssFaceName(std::string& out, std::string_view faceName);

}  // namespace folivex::html
