// Converts a sampled image into the 32-bit bitmap of an Image element, one
// row at a time through the image's colour map.
#pragma once

#include "engine/ImageBitmap.h"
#include "engine/ImagePlacement.h"
#include "engine/PageContent.h"

#include <cstdint>

class GfxImageColorMap;
class GfxState;
class Stream;

namespace folivex::engine {

struct SampledImage {
    Stream* stream = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    GfxImageColorMap* colorMap = nullptr;
    const int* maskColors = nullptr;  // minimum and maximum per component, or null
    GfxState* state = nullptr;        // the graphics state it is drawn in (its rendering intent and display profile)
};

// Bytes the image's samples take in its (decoded) stream; 0 when the
// colour map is unusable or a side is not positive.
uint64_t sampledImageDataBytes(const SampledImage& image);

// True when the image can be read: a usable colour map and row sizes the
// stream reader can hold.
bool isReadableSampledImage(const SampledImage& image);

// Fills `block` from the image's stream, each pixel the mean of a few
// samples of its step x step block (SampleAveraging; the block is sized
// for the step), rows placed and reversed
// as `orientation` says. Colour-keyed pixels are transparent (the block
// then carries an opacity per pixel), every other pixel opaque; data that
// cannot be read leaves the whole bitmap transparent. Rows past the end of
// the data are what the stream reader delivers there.
void convertSampledImage(const SampledImage& image, const ImageOrientation& orientation, Thinning step,
                         ImageBlock& block);

}  // namespace folivex::engine
