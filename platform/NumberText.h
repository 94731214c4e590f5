// The whole number at the start of a text, read as the C library's atoi
// reads one: leading blanks, an optional sign, decimal digits up to the
// first other character. Held within the 32-bit range (saturates); 0 when
// no digit follows.
#pragma once

#include <cstdint>
#include <string_view>

namespace folivex::platform {

int32_t leadingInteger(std::string_view text);

}  // namespace folivex::platform
