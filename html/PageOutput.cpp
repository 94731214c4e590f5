/*
 * Turns one page into an image file and an HTML file, in that order. The image step paints and
 * saves the background and marks page text as hidden. The HTML step then reads that same page
 * object, so the marks must be in place before it runs. The two steps are also separate calls, and
 * a PageImage carries the path and status from one to the other. An empty path stands for having
 * no image.
 */
#include "html/PageOutput.h"

#include "html/BackgroundPainter.h"
#include "html/CoveredText.h"
#include "html/ImageFiles.h"
#include "html/PaintedText.h"
#include "platform/WriteFailure.h"

#include <filesystem>

namespace folivex::html {

namespace {

// The page image beside the page file: same folder and name, the format's
// extension.
std::string imagePathFor(const std::string& pagePath, const char* extension) {
    // Only the last extension is replaced: "out/page.1.html" with ".png" gives "out/page.1.png".
    return std::filesystem::path(pagePath).replace_extension(extension).string();
}

platform::Status saveRaster(const PageRaster& raster, const std::string& path, const PageOptions& options) {
    switch (options.imagesFormat) {
    case ImagesFormat::Png: return writePngFile(raster, path);
    // Only the low byte of the quality is passed on: 300 arrives as 44.
    case ImagesFormat::Jpg: return writeJpegFile(raster, path, options.jpegQuality & 0xFF, options.greyJpeg);
    case ImagesFormat::Bmp: return writeBmpFile(raster, path);
    case ImagesFormat::Gif: return writeGifFile(raster, path);
    }
    // Reached only by a value outside the enum, which paintAndSave already turns away through the
    // null extension.
    return platform::fileWriteFailure(path, "an image format the program does not know");
}

// Paints the page and saves its image. The image's path, empty when there
// is none: an unknown format or a page without area (both fine), or a
// failure, which `status` then tells.
std::string paintAndSave(const engine::PageContent& page, const std::string& pagePath, const PageOptions& options,
                         platform::Status& status) {
    const char* extension = imageExtensionOf(options.imagesFormat);
    // Leaves status untouched, so a page that needs no image does not count as failed.
    if (!extension || page.width <= 0 || page.height <= 0) return {};
    std::string imagePath = imagePathFor(pagePath, extension);
    std::unique_ptr<PageRaster> raster =
        paintPageBackground(page, platform::colourWordOf(options.htmlBackground), backgroundScaleOf(options));
    if (!raster) {
        status = platform::fail(platform::FailureKind::PaintFailed,
                                "the page is too large for an image: " + std::to_string(page.width) + " x " +
                                    std::to_string(page.height) + " pixels");
        return {};
    }
    // A cairo context keeps its first error, so one check after all the painting covers every
    // drawing call. A uniform raster has no context and reports success.
    if (cairo_status_t painted = raster->drawingStatus(); painted != CAIRO_STATUS_SUCCESS) {
        status = platform::fail(platform::FailureKind::PaintFailed,
                                std::string("the page image could not be painted: ") + cairo_status_to_string(painted));
        return {};
    }
    status = saveRaster(*raster, imagePath, options);
    if (!status.ok()) return {};
    return imagePath;
}

}  // namespace

const char* imageExtensionOf(ImagesFormat imagesFormat) {
    switch (imagesFormat) {
    case ImagesFormat::Png: return ".png";
    case ImagesFormat::Jpg: return ".jpg";
    case ImagesFormat::Bmp: return ".bmp";
    case ImagesFormat::Gif: return ".gif";
    }
    return nullptr;
}

PageImage writePageImage(engine::PageContent& page, const std::string& pagePath, const PageOptions& options,
                         PageWrite write) {
    PageImage image;
    if (!options.writeImages) return image;
    // Text under what the image paints later is hidden in the page too.
    hideCoveredText(page);
    if (write == PageWrite::StateOnly) {
        // The same conditions as at the start of paintAndSave; keep the two in step, or the text
        // marks would differ between the write modes.
        const char* extension = imageExtensionOf(options.imagesFormat);
        if (extension && page.width > 0 && page.height > 0) image.path = imagePathFor(pagePath, extension);
    } else {
        image.path = paintAndSave(page, pagePath, options, image.status);
    }
    // What the picture paints from the PDF's outlines is seen there.
    if (!image.path.empty()) hidePaintedText(page);
    return image;
}

PageFiles writePageHtml(PageHtmlWriter& writer, engine::PageContent& page, const engine::LinkList* links,
                        const std::string& pagePath, const PageOptions& options, int firstPage, const PageImage& image,
                        PageWrite write) {
    PageFiles files;
    files.image = image.status;
    files.html = writer.writePageHtml(page, links, pagePath, image.path, options, firstPage, write);
    return files;
}

PageFiles outputPage(PageHtmlWriter& writer, engine::PageContent& page, const engine::LinkList* links,
                     const std::string& pagePath, const PageOptions& options, int firstPage, PageWrite write) {
    // The image step is an argument, so it has finished marking the page before writePageHtml
    // begins.
    return writePageHtml(writer, page, links, pagePath, options, firstPage,
                         writePageImage(page, pagePath, options, write), write);
}

}  // namespace folivex::html
