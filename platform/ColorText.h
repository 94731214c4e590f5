// A colour as the six hexadecimal digits of HTML and CSS ("RRGGBB").
#pragma once

#include "platform/Rgb.h"

#include <string>

namespace folivex::platform {

enum class HexDigits { Upper, Lower };

// Red, green and blue, two digits each, without the leading "#".
std::string hexColor(Rgb color, HexDigits digits = HexDigits::Upper);

}  // namespace folivex::platform
