#include "engine/SampleLineColours.h"

#include "engine/ProfileTransforms.h"
#include "engine/RenderingIntent.h"

#include <GfxState.h>
#include <Object.h>
#include <Stream.h>

namespace folivex::engine {

namespace {

// Whether the decoding hands the samples to the colour space unchanged:
// 0 to 1 for every component.
bool decodesAsIs(GfxImageColorMap& map) {
    for (int i = 0; i < map.getNumPixelComps(); ++i) {
        if (map.getDecodeLow(i) != 0.0 || map.getDecodeHigh(i) != 1.0) return false;
    }
    return true;
}

// The engine's transform for the map's samples, or null where the map
// converts: other colour spaces, other sample sizes, a decoding that
// changes the samples, a profile the engine could not read or whose
// channels are not the samples', or a display profile that is not RGB.
SharedTransform profileTransformFor(GfxImageColorMap& map, GfxState* state, Stream* stream) {
    GfxColorSpace* space = map.getColorSpace();
    if (!state || !space || space->getMode() != csICCBased || map.getBits() != 8 || !decodesAsIs(map)) return nullptr;
    auto* icc = static_cast<GfxICCBasedColorSpace*>(space);
    const int components = map.getNumPixelComps();
    const GfxLCMSProfilePtr profile = icc->getProfile();
    if (!profile || components != icc->getNComps() ||
        cmsChannelsOf(cmsGetColorSpace(profile.get())) != cmsUInt32Number(components)) {
        return nullptr;
    }
    GfxLCMSProfilePtr display = state->getDisplayProfile();
    if (!display) display = GfxState::sRGBProfile;
    if (!display || cmsGetColorSpace(display.get()) != cmsSigRgbData) return nullptr;
    return threadRgbTransform(profile, components, display, display == GfxState::sRGBProfile,
                              imageColourEngineIntent(*state, stream));
}

}  // namespace

SampleLineColours::SampleLineColours(GfxImageColorMap& map, GfxState* state, Stream* stream)
    : map_(map), transform_(profileTransformFor(map, state, stream)) {}

void SampleLineColours::convert(unsigned char* samples, uint8_t* rgb, int32_t width) {
    if (width <= 0) return;
    if (transform_) {
        cmsDoTransform(transform_.get(), samples, rgb, cmsUInt32Number(width));
    } else {
        map_.getRGBLine(samples, rgb, width);
    }
}

}  // namespace folivex::engine
