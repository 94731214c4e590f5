/*
 * Looks up the high and then the low four bits of each colour byte: 0x3C becomes "3C" or "3c".
 */
#include "platform/ColorText.h"

namespace folivex::platform {

std::string hexColor(Rgb color, HexDigits digits) {
    const char* symbols = digits == HexDigits::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    for (uint8_t part : {color.red, color.green, color.blue}) {
        text += symbols[part >> 4];
        text += symbols[part & 0xF];
    }
    return text;
}

}  // namespace folivex::platform
