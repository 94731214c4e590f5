// Text for JSON lines: strings quoted and escaped so that any bytes, file
// names that are not UTF-8 among them, give valid JSON.
#pragma once

#include <string>
#include <string_view>

namespace folivex::cli {

// `bytes` as a JSON string, quotes included. Control characters are
// escaped; a byte that is not part of well-formed UTF-8 becomes U+FFFD.
std::string jsonString(std::string_view bytes);

// The bytes as lowercase hexadecimal digits, two per byte.
std::string hexBytes(std::string_view bytes);

}  // namespace folivex::cli
