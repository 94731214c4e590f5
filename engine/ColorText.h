// A colour word as the six hexadecimal digits of HTML and CSS ("RRGGBB").
#pragma once

#include "engine/PageContent.h"

#include <string>

namespace folivex::engine {

enum class HexDigits { Upper, Lower };

// Red, green and blue, two digits each, without the leading "#".
std::string hexColor(ColorWord color, HexDigits digits = HexDigits::Upper);

}  // namespace folivex::engine
