// Images that carry their own mask: an explicit (1-bit) mask makes the
// pixels it hides transparent, a soft mask gives each pixel its opacity.
// Either way the bitmap then carries an opacity per pixel.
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

// Hides the base image's pixels where an explicit mask's sample does not
// show; takes each pixel's opacity from a soft mask's sample (colour-keyed
// pixels stay transparent). A mask of another size is sampled at the
// nearest sample. A mask that cannot be read leaves the bitmap as it is;
// rows past the end of a soft mask's data stay opaque.
void cutOutMaskedPixels(const ImageMaskSource& mask, const ImageOrientation& orientation, ImageBlock& block);

}  // namespace folivex::engine
