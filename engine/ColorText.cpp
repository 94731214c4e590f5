/*
 * Splits a colour word into red, green and blue bytes and writes each as two digits, high half
 * first: 127 gives "7F".
 */
#include "engine/ColorText.h"

namespace folivex::engine {

std::string hexColor(ColorWord color, HexDigits digits) {
    const char* symbols = digits == HexDigits::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    for (uint8_t part : {redOf(color), greenOf(color), blueOf(color)}) {
        text += symbols[part >> 4];
        text += symbols[part & 0xF];
    }
    return text;
}

}  // namespace folivex::engine
