// ICC profiles made for tests with the colour engine, and the engine's own
// floating-point conversion of their colours to compare against.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace folivex::testing {

using RgbBytes = std::array<uint8_t, 3>;

// An RGB profile far from sRGB (wide primaries, gamma 2.6 unless given),
// whose media white is not the connection space's, so that absolute
// colorimetric differs from relative: the profile's bytes. Its steep curve
// makes the engine's optimised and unoptimised 8-bit transforms differ by 1
// for a few colours in a hundred.
std::string wideGamutRgbProfile(double gamma = 2.6);

// What the colour engine makes of `samples` in `profile` for sRGB at the
// given intent (lcms numbering: 0 perceptual, 1 relative, 2 saturation,
// 3 absolute), with black point compensation, in floating point without
// optimisation, clipped and rounded to bytes.
RgbBytes referenceSrgb(const std::string& profile, RgbBytes samples, int intent);

}  // namespace folivex::testing
