// Turns sampled images and stencil masks into Image elements of the page
// being extracted. The capture device forwards its image callbacks here.
#pragma once

#include "engine/PageContent.h"
#include "engine/StencilMaskPixels.h"

#include <string>

class GfxImageColorMap;
class GfxState;
class Stream;

namespace folivex::engine {

class ImageCapture {
public:
    // maskDumpPrefix: where DCT-encoded image masks are dumped.
    explicit ImageCapture(std::string maskDumpPrefix);
    ~ImageCapture();
    ImageCapture(const ImageCapture&) = delete;
    ImageCapture& operator=(const ImageCapture&) = delete;

    // Each appends at most one Image element to `page` (none when page is
    // null) and always consumes inline image data it does not record.
    // `interpolate` is the image's /Interpolate.
    void drawImageMask(PageContent* page, GfxState* state, Stream* str, int width, int height, bool invert,
                       bool inlineImg);
    void drawImage(PageContent* page, GfxState* state, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                   bool interpolate, const int* maskColors, bool inlineImg);
    void drawMaskedImage(PageContent* page, GfxState* state, Stream* str, int width, int height,
                         GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth, int maskHeight,
                         bool maskInvert);
    void drawSoftMaskedImage(PageContent* page, GfxState* state, Stream* str, int width, int height,
                             GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
                             int maskHeight, GfxImageColorMap* maskColorMap);

private:
    // Both return true when the stream was read (or must not be read).
    bool recordImageMask(PageContent* page, GfxState* state, const StencilMask& mask, bool inlineImg);
    bool dumpJpegData(Stream* str, bool inlineImg);

    std::string maskDumpPrefix_;
    int jpegCounter_ = 0;
};

}  // namespace folivex::engine
