// Images that carry their own mask: the Image element's bitmap has no
// alpha, only white as transparent, so the pixels the mask hides are made
// white and the rest keeps the base image.
#pragma once

#include "engine/ImagePlacement.h"
#include "engine/PageContent.h"

#include <cstdint>

class GfxImageColorMap;
class Stream;

namespace folivex::engine {

struct ImageMaskSource {
    Stream* stream = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    bool invert = false;                      // explicit masks: samples of 1 show instead of 0
    GfxImageColorMap* softMaskMap = nullptr;  // soft masks: the alpha samples' colour map
};

// Hides the base image's pixels where the mask covers them: explicit
// (1-bit) masks where a sample does not show, soft masks where alpha is
// below one half. A mask of another size is sampled at the nearest sample.
// A mask that cannot be read leaves the bitmap as it is.
void cutOutMaskedPixels(const ImageMaskSource& mask, const ImageOrientation& orientation, ImageBlock& block);

}  // namespace folivex::engine
