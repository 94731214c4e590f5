/*
 * Makes an RGB profile in memory with lcms2 and, separately, converts one colour from a given
 * profile to sRGB in doubles. Profiles are passed as serialized bytes, so the conversion opens
 * them afresh. ProfileCloser closes the profile handles, while the tone curve and the transform
 * are freed by hand.
 */
#include "support/IccProfiles.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace folivex::testing {

namespace {

struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using ProfileHandle = std::unique_ptr<void, ProfileCloser>;

}  // namespace

std::string wideGamutRgbProfile(double gamma) {
    cmsCIExyY white;
    cmsWhitePointFromTemp(&white, 6504);
    const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1}, {0.21, 0.71, 1}, {0.15, 0.06, 1}};
    cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    ProfileHandle profile(cmsCreateRGBProfile(&white, &primaries, curves));
    // Freed once although it stands three times in the array; the profile has stored its own copy.
    cmsFreeToneCurve(curve);
    cmsCIEXYZ media = {0.9, 0.95, 0.7};
    cmsWriteTag(profile.get(), cmsSigMediaWhitePointTag, &media);
    cmsUInt32Number size = 0;
    // With no buffer, this call only reports the size that the second one needs.
    cmsSaveProfileToMem(profile.get(), nullptr, &size);
    std::string bytes(size, '\0');
    cmsSaveProfileToMem(profile.get(), bytes.data(), &size);
    return bytes;
}

RgbBytes referenceSrgb(const std::string& profile, RgbBytes samples, int intent) {
    ProfileHandle source(cmsOpenProfileFromMem(profile.data(), cmsUInt32Number(profile.size())));
    ProfileHandle srgb(cmsCreate_sRGBProfile());
    cmsHTRANSFORM transform =
        cmsCreateTransform(source.get(), TYPE_RGB_DBL, srgb.get(), TYPE_RGB_DBL, cmsUInt32Number(intent),
                           cmsFLAGS_NOOPTIMIZE | cmsFLAGS_BLACKPOINTCOMPENSATION);
    RgbBytes result{};
    if (!transform) return result;
    const double in[3] = {samples[0] / 255.0, samples[1] / 255.0, samples[2] / 255.0};
    double out[3];
    cmsDoTransform(transform, in, out, 1);
    cmsDeleteTransform(transform);
    // The double result can leave 0 to 1, so it is clamped first: 1.2 gives 255, and 0.5 gives
    // 127.5, rounded to 128.
    for (int i = 0; i < 3; ++i) result[size_t(i)] = uint8_t(std::lround(std::clamp(out[i], 0.0, 1.0) * 255.0));
    return result;
}

}  // namespace folivex::testing
