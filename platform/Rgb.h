// A colour as red, green and blue, and its stored form: the colour word
// 0x00BBGGRR (red in the lowest byte) that the settings file holds.
#pragma once

#include <cstdint>

namespace folivex::platform {

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr uint32_t colourWordOf(Rgb colour) {
    return uint32_t(colour.red) | uint32_t(colour.green) << 8 | uint32_t(colour.blue) << 16;
}

// The byte above blue is not a colour and is dropped.
constexpr Rgb rgbOfColourWord(uint32_t word) {
    return {uint8_t(word & 0xFF), uint8_t(word >> 8 & 0xFF), uint8_t(word >> 16 & 0xFF)};
}

}  // namespace folivex::platform
