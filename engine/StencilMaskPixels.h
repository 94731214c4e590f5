// Converts a stencil mask (1-bit samples painted in the fill colour) into
// the 32-bit bitmap of an Image element.
#pragma once

#include "engine/ImageBitmap.h"
#include "engine/ImagePlacement.h"
#include "engine/PageContent.h"

#include <cstdint>

class Stream;

namespace folivex::engine {

struct StencilMask {
    Stream* stream = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    bool invert = false;  // samples of 1 paint instead of samples of 0
};

// Bytes the mask's samples take in its stream.
uint64_t stencilMaskDataBytes(const StencilMask& mask);

// Bitmap size of the mask: a quarter-turned mask swaps its sides.
inline int32_t maskBitmapWidth(const StencilMask& mask, bool rotated) { return rotated ? mask.height : mask.width; }
inline int32_t maskBitmapHeight(const StencilMask& mask, bool rotated) { return rotated ? mask.width : mask.height; }

// Fills `block` from the mask's stream, thinned as `bitmapStep` says (the
// block is sized by maskBitmapWidth/Height reduced by it): each pixel is
// painted in `paint`, as opaque as the share of painting samples among
// those averaged for it (SampleAveraging), transparent without any (the
// block carries an opacity per pixel). Samples missing at the end of the
// data do not paint.
void convertStencilMask(const StencilMask& mask, const MaskPlacement& placement, ColorWord paint, Thinning bitmapStep,
                        ImageBlock& block);

}  // namespace folivex::engine
