// UTF-8 encoding of code points and of UTF-16 text.
#pragma once

#include <string>
#include <string_view>

namespace folivex::platform {

// The Unicode replacement character, for what cannot be encoded.
inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// Appends the code point's UTF-8 bytes; a surrogate or a value above
// U+10FFFF becomes U+FFFD.
void appendUtf8(std::string& out, char32_t point);

// UTF-16 code units as UTF-8: surrogate pairs join, an unpaired surrogate
// becomes U+FFFD, and every other unit (zero included) is kept.
std::string utf16ToUtf8(std::u16string_view units);

// True when `bytes` is well-formed UTF-8: no stray or missing continuation
// byte, no overlong form, no surrogate, nothing above U+10FFFF.
bool isUtf8(std::string_view bytes);

}  // namespace folivex::platform
