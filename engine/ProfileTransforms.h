// Colour-engine transforms from an ICC profile's 8-bit samples to 8-bit RGB,
// built with the engine's optimisations allowed (tone curves sampled into
// tables once, rather than evaluated per pixel). Building one costs
// millions of instructions, so each thread keeps the ones it has built,
// found again by the profiles' content: the same profile met under another
// object or in another page reuses the transform. A transform is used only
// by the thread that built it.
#pragma once

#include <lcms2.h>

namespace folivex::engine {

// The calling thread's transform for samples of `components` bytes a pixel
// in `source` to red, green and blue bytes in `display` at the given lcms
// intent, with black point compensation; null when the engine cannot build
// one. `displayIsBuiltInSrgb` says `display` is the one sRGB profile the
// process keeps, so its content need not be read to know it. The handle
// stays valid on this thread while no other transform is asked for.
cmsHTRANSFORM threadRgbTransform(cmsHPROFILE source, int components, cmsHPROFILE display, bool displayIsBuiltInSrgb,
                                 int intent);

}  // namespace folivex::engine
