// Colours an image's samples map to, remembered as they are worked out.
// Colour spaces other than plain RGB can cost far more than reading the
// image (device CMYK, calibrated spaces, even an optimised ICC transform),
// while a photograph repeats most of its colours: each sample value is
// converted once and looked up afterwards. The conversion is a function of
// the sample alone, so the pixels are the same as converting every one.
#pragma once

#include "engine/SampleLineColours.h"

#include <cstdint>
#include <vector>

class GfxImageColorMap;

namespace folivex::engine {

class SampleColourMemo {
public:
    // Whether rows of `pixels` samples a row, `rows` rows, through `map` are
    // worth remembering: 8-bit samples of three or four components, a
    // colour space other than device RGB, and enough pixels to repay the
    // table.
    static bool pays(GfxImageColorMap& map, int64_t pixels);

    // Remembers what `colours` makes of samples of `comps` bytes.
    SampleColourMemo(SampleLineColours& colours, int comps);

    // Converts `width` pixels of samples to red, green and blue bytes, as
    // the line colours do.
    void convert(const unsigned char* samples, uint8_t* rgb, int32_t width);

private:
    SampleLineColours& colours_;
    const int comps_;
    // Slots of sample value + 1 (0: empty) above 24 bits of colour.
    std::vector<uint64_t> slots_;
    std::vector<int32_t> missed_;  // pixels of the row not found
    std::vector<unsigned char> missedSamples_;
    std::vector<uint8_t> missedRgb_;
};

}  // namespace folivex::engine
