// Rows of an image's samples turned into red, green and blue bytes. Samples
// of 8 bits in an ICC-based colour space go through the colour engine's
// optimised transform of their profile, built once a thread for each
// profile (the colour map's own conversion evaluates the profile's tone
// curves for every pixel); the intent, black point compensation and
// display profile are those the colour map would use, so the colours differ
// from its own at most by the engine's 8-bit rounding. Every other image
// goes through the colour map. The choice depends on the image's colour
// space and samples alone, never on its size.
#pragma once

#include <cstdint>
#include <memory>

class GfxImageColorMap;
class GfxState;
class Stream;

namespace folivex::engine {

class SampleLineColours {
public:
    // `state` is the graphics state the image is drawn in and `stream` its
    // data (whose dictionary may name the image's own rendering intent);
    // without a state the colour map converts.
    SampleLineColours(GfxImageColorMap& map, GfxState* state, Stream* stream);

    // Converts `width` pixels of samples to red, green and blue bytes; the
    // samples may be rewritten.
    void convert(unsigned char* samples, uint8_t* rgb, int32_t width);

private:
    GfxImageColorMap& map_;
    std::shared_ptr<void> transform_;  // the engine's transform, from the thread's cache; null: the map converts
};

}  // namespace folivex::engine
