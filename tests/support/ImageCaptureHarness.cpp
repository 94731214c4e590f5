/*
 * Renders one page through poppler into an output device that acts only on images. Each image
 * callback first updates the counters in CapturedImages and then forwards its arguments to
 * ImageCapture together with the page being filled. captureImages keeps the order this needs: it
 * creates the page content, then the device that refers to it, then displays the page.
 */
#include "support/ImageCaptureHarness.h"

#include "engine/ImageCapture.h"
#include "engine/ImagePlacement.h"

#include <Object.h>
#include <OutputDev.h>
#include <PDFDoc.h>

namespace folivex::testing {

namespace {

using engine::ImageCapture;
using engine::PageContent;

engine::ImageTransform transformOf(GfxState* state) {
    const double* m = state->getCTM();
    return {m[0], m[1], m[2], m[3], m[4], m[5]};
}

class ImageOnlyDevice : public OutputDev {
public:
    // Binds a reference to *result.page, so the page must exist before the device is made, and
    // result must outlive the device.
    ImageOnlyDevice(CapturedImages& result, const std::string& maskDumpPrefix)
        : page_(*result.page), result_(result), capture_(maskDumpPrefix) {}

    bool upsideDown() override { return true; }
    // Text goes to drawChar, which is not overridden here, and Type 3 glyph procedures are not
    // run, so images inside such glyphs are not counted.
    bool useDrawChar() override { return true; }
    bool interpretType3Chars() override { return false; }

    void drawImageMask(GfxState* state, Object*, Stream* str, int width, int height, bool invert, bool,
                       bool inlineImg) override {
        // A mask without a placement is counted with value-initialised corners instead of those of
        // its unit square, and is still forwarded.
        auto placement = engine::placeImageMask(transformOf(state));
        count(state, placement ? engine::unitSquareCorners(transformOf(state)) : engine::DeviceCorners{});
        capture_.drawImageMask(&page_, state, str, width, height, invert, inlineImg);
    }
    void drawImage(GfxState* state, Object*, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                   bool interpolate, const int* maskColors, bool inlineImg) override {
        countSampled(state);
        capture_.drawImage(&page_, state, str, width, height, colorMap, interpolate, maskColors, inlineImg);
    }
    void drawMaskedImage(GfxState* state, Object*, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                         bool interpolate, Stream* maskStr, int maskWidth, int maskHeight, bool maskInvert,
                         bool) override {
        countSampled(state);
        capture_.drawMaskedImage(&page_, state, str, width, height, colorMap, interpolate, maskStr, maskWidth,
                                 maskHeight, maskInvert);
    }
    void drawSoftMaskedImage(GfxState* state, Object*, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                             bool interpolate, Stream* maskStr, int maskWidth, int maskHeight,
                             GfxImageColorMap* maskColorMap, bool) override {
        countSampled(state);
        capture_.drawSoftMaskedImage(&page_, state, str, width, height, colorMap, interpolate, maskStr, maskWidth,
                                     maskHeight, maskColorMap);
    }

private:
    void countSampled(GfxState* state) { count(state, engine::unitSquareCorners(transformOf(state))); }
    void count(GfxState* state, const engine::DeviceCorners& corners) {
        ++result_.imageCallbacks;
        // The page size is in device pixels, rounded to the nearest: 595.28 points at 150 pixels
        // per inch are 1240.17, so 1240.
        const auto pageWidth = int32_t(state->getPageWidth() + 0.5);
        const auto pageHeight = int32_t(state->getPageHeight() + 0.5);
        if (engine::visibleRect(corners, pageWidth, pageHeight).isEmpty()) ++result_.offPageImages;
    }

    PageContent& page_;
    CapturedImages& result_;
    ImageCapture capture_;
};

}  // namespace

CapturedImages captureImages(const std::string& pdfPath, int resolution, const std::string& maskDumpPrefix,
                             int pageNumber) {
    CapturedImages result;
    PDFDoc doc(std::make_unique<GooString>(pdfPath));
    // A file that did not open or a page number out of range leaves page null and both counts
    // zero.
    if (doc.isOk() && pageNumber >= 1 && pageNumber <= doc.getNumPages()) {
        result.page = std::make_unique<PageContent>();
        ImageOnlyDevice device(result, maskDumpPrefix);
        // No added rotation, the crop box rather than the media box, clipped to it, for screen
        // rather than print.
        doc.displayPage(&device, pageNumber, resolution, resolution, 0, false, true, false);
    }
    return result;
}

}  // namespace folivex::testing
