// The PDF library's colour components (0.0 to 1.0 as GfxColorComp) as
// colour bytes. Strokes, fills, text and masks take the integer part of
// c x 65535 shifted right by 8 (0.5 gives 127); image pixels add 0.5 first
// (0.5 gives 128). Components outside 0..1 are clamped first.
#pragma once

#include "engine/PageContent.h"

#include <poppler/GfxState.h>

#include <algorithm>
#include <cstdint>

namespace folivex::engine {

inline uint8_t colorByte(GfxColorComp component) {
    const double c = std::clamp(colToDbl(component), 0.0, 1.0);
    return uint8_t(int32_t(c * 65535.0) >> 8);
}

inline uint8_t pixelColorByte(GfxColorComp component) {
    const double c = std::clamp(colToDbl(component), 0.0, 1.0);
    return uint8_t(int32_t(c * 65535.0 + 0.5) >> 8);
}

// A colour word from an RGB triple by colorByte.
inline ColorWord colorWordOf(const GfxRGB& rgb) {
    return makeColorWord(colorByte(rgb.r), colorByte(rgb.g), colorByte(rgb.b));
}

}  // namespace folivex::engine
