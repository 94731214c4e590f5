/*
 * Turns image callbacks into Image elements on a page. The draw methods pack their arguments into
 * a source struct for one of two recorders, recordSampledImage for colour images and
 * recordImageMask for stencils, whose result decides whether inline data still has to be skipped.
 * Both recorders place the image by the CTM, give up when it misses the page, pick a thinning,
 * allocate a bitmap, convert the samples and append the block. JPEG masks leave that path for a
 * dump, numbered by a counter kept across calls.
 */
#include "engine/ImageCapture.h"

#include "engine/ColorBytes.h"
#include "engine/ImageBitmap.h"
#include "engine/ImageMaskCutout.h"
#include "engine/ImagePlacement.h"
#include "engine/JpegMaskDump.h"
#include "engine/SampledImagePixels.h"
#include "engine/StencilMaskPixels.h"

#include <Object.h>
#include <Error.h>
#include <GfxState.h>
#include <Stream.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace folivex::engine {

namespace {

ImageTransform transformOf(GfxState* state) {
    const double* m = state->getCTM();
    return {m[0], m[1], m[2], m[3], m[4], m[5]};
}

// Rounds a page side to the nearest whole pixel: 612.4 gives 612 and 612.5 gives 613. NaN and
// sides that are not positive give 0, and the cap comes before the cast because converting an
// out-of-range double to an integer is undefined.
int32_t pagePixels(double size) {
    if (!(size > 0)) return 0;
    return int32_t(std::min(size + 0.5, double(INT32_MAX)));
}

// Reads and drops `bytes` bytes, so that the content stream around an
// inline image stays in step.
void discardImageData(Stream* stream, uint64_t bytes) {
    if (!stream || bytes == 0) return;
    stream->reset();
    while (bytes > 0) {
        // The cap makes each request fit an unsigned int, whatever the 64-bit total.
        const unsigned int chunk = unsigned(std::min<uint64_t>(bytes, 1U << 30));
        const unsigned int dropped = stream->discardChars(chunk);
        bytes -= dropped;
        // A short count means the data has ended; without this exit a count of 0 would repeat the
        // loop forever.
        if (dropped < chunk) break;
    }
    stream->close();
}

ColorWord fillColorOf(GfxState* state) {
    GfxRGB rgb;
    state->getFillRGB(&rgb);
    return colorWordOf(rgb);
}

// A new bitmap of the given size; none (and the refusal noted) when it
// would be too large.
std::optional<ImageBlock> newBitmap(int32_t width, int32_t height) {
    ImageBlock block;
    if (allocateBitmap(block, width, height)) return block;
    error(errInternal, -1, "Image of {0:d} x {1:d} pixels exceeds the bitmap size limit; not captured", width, height);
    return std::nullopt;
}

// Page pixels the image's sample rows and columns are shown across.
double shownRowLength(const ImageTransform& m) { return std::hypot(m.a, m.b); }
double shownColumnLength(const ImageTransform& m) { return std::hypot(m.c, m.d); }

void appendImage(PageContent& page, ImageBlock&& block, const DestinationRect& rect) {
    block.x = rect.x;
    block.y = rect.y;
    block.destWidth = rect.width;
    block.destHeight = rect.height;
    page.elements.emplace_back(std::move(block));
}

// How a sampled image's bitmap lies over its samples once converted (and
// turned, when `turned`).
BitmapLayout sampledImageLayout(const ImageOrientation& orientation, bool turned) {
    // Columns of a turned bitmap hold sample rows, so the right-to-left flag reverses columns and
    // the upward flag reverses rows. For a rotated image that could not be turned, mirrored and
    // flipped are both off, which leaves plain stream order.
    if (turned) return {true, orientation.rowsRightToLeft, orientation.rowsUpward};
    return {false, orientation.mirrored, orientation.flipped};
}

// Records the sampled image, its mask (if any) cut out of it; false when
// nothing was read from its stream.
bool recordSampledImage(PageContent* page, GfxState* state, const SampledImage& image, bool interpolate,
                        const ImageMaskSource* mask = nullptr) {
    if (!page || !state || !isReadableSampledImage(image)) return false;
    const ImageTransform m = transformOf(state);
    if (!m.isDrawable()) return false;
    const DeviceCorners corners = unitSquareCorners(m);
    const DestinationRect rect =
        visibleRect(corners, pagePixels(state->getPageWidth()), pagePixels(state->getPageHeight()));
    if (rect.isEmpty()) return false;
    const ImageOrientation orientation = sampledImageOrientation(m);
    // The lengths are measured along the sample axes, not the page axes, so they hold for turned
    // images too: a = 0, b = 200 shows each sample row 200 pixels long.
    const Thinning step = thinningFor(image.width, image.height, shownRowLength(m), shownColumnLength(m));
    std::optional<ImageBlock> block =
        newBitmap(reducedSize(image.width, step.across), reducedSize(image.height, step.down));
    if (!block) return false;
    // All the checks that can refuse the image come before this step. From here on the result is
    // true, so the caller does not skip the inline data a second time.
    convertSampledImage(image, orientation, step, *block);
    // Must come before the turn: the cutout matches mask samples to pixels by the mirrored and
    // flipped flags alone and knows nothing of quarter turns.
    if (mask) cutOutMaskedPixels(*mask, orientation, *block);
    block->alpha = opacityByte(state->getFillOpacity());
    block->interpolate = interpolate;
    // The turned bitmap takes the same bytes; should it still not fit, the
    // image is drawn from its bitmap unturned.
    const bool turned = orientation.rotated && turnImageBitmap(*block, orientation);
    // Needs the block's size as it stands after the turn. The matrix places the whole bitmap,
    // using a corner box not cut at the page, while rect holds just the part on the page.
    block->toPage =
        bitmapToPage(m, block->width, block->height, sampledImageLayout(orientation, turned), cornerBox(corners));
    appendImage(*page, std::move(*block), rect);
    return true;
}

}  // namespace

ImageCapture::ImageCapture(std::string maskDumpPrefix) : maskDumpPrefix_(std::move(maskDumpPrefix)) {}

ImageCapture::~ImageCapture() = default;

void ImageCapture::drawImageMask(PageContent* page, GfxState* state, Stream* str, int width, int height, bool invert,
                                 bool inlineImg) {
    const StencilMask mask{str, width, height, invert};
    // A JPEG mask also counts as handled, so its inline data is not discarded here.
    if (!recordImageMask(page, state, mask, inlineImg) && inlineImg) {
        discardImageData(str, stencilMaskDataBytes(mask));
    }
}

void ImageCapture::drawImage(PageContent* page, GfxState* state, Stream* str, int width, int height,
                             GfxImageColorMap* colorMap, bool interpolate, const int* maskColors, bool inlineImg) {
    const SampledImage image{str, width, height, colorMap, maskColors, state};
    if (!recordSampledImage(page, state, image, interpolate) && inlineImg) {
        discardImageData(str, sampledImageDataBytes(image));
    }
}

// Masked images are captured as their base image, with the pixels the
// mask hides made transparent.
void ImageCapture::drawMaskedImage(PageContent* page, GfxState* state, Stream* str, int width, int height,
                                   GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
                                   int maskHeight, bool maskInvert) {
    // The null colour map marks this as an explicit mask, read as one bit per sample with
    // maskInvert choosing which value shows.
    const ImageMaskSource mask{maskStr, maskWidth, maskHeight, maskInvert, nullptr};
    recordSampledImage(page, state, SampledImage{str, width, height, colorMap, nullptr, state}, interpolate, &mask);
}

void ImageCapture::drawSoftMaskedImage(PageContent* page, GfxState* state, Stream* str, int width, int height,
                                       GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
                                       int maskHeight, GfxImageColorMap* maskColorMap) {
    const ImageMaskSource mask{maskStr, maskWidth, maskHeight, false, maskColorMap};
    // Without its colour map the soft mask would be taken for an explicit 1-bit one, so the image
    // is then recorded with no mask at all.
    recordSampledImage(page, state, SampledImage{str, width, height, colorMap, nullptr, state}, interpolate,
                       maskColorMap ? &mask : nullptr);
}

bool ImageCapture::recordImageMask(PageContent* page, GfxState* state, const StencilMask& mask, bool inlineImg) {
    if (!page || !state || !mask.stream || mask.width <= 0 || mask.height <= 0) return false;
    const ImageTransform m = transformOf(state);
    const std::optional<MaskPlacement> placement = placeImageMask(m);
    if (!placement || placement->scaledWidth <= 0 || placement->scaledHeight <= 0) return false;
    const DeviceCorners corners = unitSquareCorners(m);
    const DestinationRect rect =
        visibleRect(corners, pagePixels(state->getPageWidth()), pagePixels(state->getPageHeight()));
    if (rect.isEmpty()) return false;
    // Tested after the visibility check, so a mask off the page is neither dumped nor given a
    // number. The true result adds no element to the page.
    if (isJpegStream(mask.stream)) return dumpJpegData(mask.stream, inlineImg);

    const int32_t bitmapWidth = maskBitmapWidth(mask, placement->rotated);
    const int32_t bitmapHeight = maskBitmapHeight(mask, placement->rotated);
    const double rowLength = shownRowLength(m);
    const double columnLength = shownColumnLength(m);
    // A rotated mask's bitmap is sized already turned, its width running along the sample columns,
    // so the two lengths swap. With a = d = 0, b = 300 and c = 100, the width is thinned against
    // 100 pixels and the height against 300.
    const Thinning step = placement->rotated ? thinningFor(bitmapWidth, bitmapHeight, columnLength, rowLength)
                                             : thinningFor(bitmapWidth, bitmapHeight, rowLength, columnLength);
    std::optional<ImageBlock> block =
        newBitmap(reducedSize(bitmapWidth, step.across), reducedSize(bitmapHeight, step.down));
    if (!block) return false;
    // The placement goes into the conversion, which fills the bitmap in its turned layout, so no
    // separate turn follows as it does for sampled images.
    convertStencilMask(mask, *placement, fillColorOf(state), step, *block);
    block->alpha = opacityByte(state->getFillOpacity());
    block->stencil = true;
    // A rotated mask has exactly one direction reversed: columns when turnWithRowsDown is set,
    // rows otherwise. An upright mask has neither, so any flip comes from the signs in the
    // transform alone.
    const BitmapLayout layout{placement->rotated, placement->rotated && placement->turnWithRowsDown,
                              placement->rotated && !placement->turnWithRowsDown};
    block->toPage = bitmapToPage(m, block->width, block->height, layout, cornerBox(corners));
    appendImage(*page, std::move(*block), rect);
    return true;
}

// JPEG data of an inline mask runs to no known end inside the content
// stream, so it is left for the interpreter to skip up to "EI".
bool ImageCapture::dumpJpegData(Stream* str, bool inlineImg) {
    if (inlineImg) return true;
    // The counter moves on with each dump, so masks dumped by the same object get different
    // numbers, starting at 0.
    dumpJpegMask(str, jpegMaskFileName(maskDumpPrefix_, jpegCounter_++));
    return true;
}

}  // namespace folivex::engine
