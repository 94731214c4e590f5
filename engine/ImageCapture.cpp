#include "engine/ImageCapture.h"

#include <utility>

namespace folivex::engine {

// Image capture arrives with its own change; until then images record nothing.
ImageCapture::ImageCapture(std::string maskDumpPrefix) : maskDumpPrefix_(std::move(maskDumpPrefix)) {}
ImageCapture::~ImageCapture() = default;
void ImageCapture::drawImageMask(PageContent*, GfxState*, Stream*, int, int, bool, bool) {}
void ImageCapture::drawImage(PageContent*, GfxState*, Stream*, int, int, GfxImageColorMap*, const int*, bool) {}
void ImageCapture::drawMaskedImage(PageContent*, GfxState*, Stream*, int, int, GfxImageColorMap*, Stream*, int, int,
                                   bool) {}
void ImageCapture::drawSoftMaskedImage(PageContent*, GfxState*, Stream*, int, int, GfxImageColorMap*, Stream*, int,
                                       int, GfxImageColorMap*) {}

}  // namespace folivex::engine
