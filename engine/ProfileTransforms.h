// Colour-engine transforms from an ICC profile's 8-bit samples to 8-bit RGB,
// built with the engine's optimisations allowed (tone curves sampled into
// tables once, rather than evaluated per pixel). Building one costs
// millions of instructions, so each thread keeps the ones it has built,
// found again by the profiles' content: the same profile met under another
// object or in another page reuses the transform. A transform is used only
// by the thread that built it.
#pragma once

#include <lcms2.h>

#include <memory>

namespace folivex::engine {

// A profile as the PDF library holds it: an lcms profile handle, closed
// when the last holder lets go.
using SharedProfile = std::shared_ptr<void>;

// An lcms transform handle, deleted when the last holder lets go.
using SharedTransform = std::shared_ptr<void>;

// The calling thread's transform for samples of `components` bytes a pixel
// in `source` to red, green and blue bytes in `display` at the given lcms
// intent, with black point compensation; null when the engine cannot build
// one. `displayIsBuiltInSrgb` says `display` is the one sRGB profile the
// process keeps (shared by every thread), so its content need not be read
// to know it; any other profile must be the calling thread's own. The
// transform is for the calling thread alone.
SharedTransform threadRgbTransform(const SharedProfile& source, int components, const SharedProfile& display,
                                   bool displayIsBuiltInSrgb, int intent);

}  // namespace folivex::engine
