#include "html/PageOutput.h"

#include "html/BackgroundPainter.h"
#include "html/ImageFiles.h"

#include <filesystem>

namespace folivex::html {

namespace {

// The page image beside the page file: same folder and name, the format's
// extension.
std::string imagePathFor(const std::string& pagePath, const char* extension) {
    return std::filesystem::path(pagePath).replace_extension(extension).string();
}

const char* extensionOf(ImagesFormat imagesFormat) {
    switch (imagesFormat) {
    case ImagesFormat::Png: return ".png";
    case ImagesFormat::Jpg: return ".jpg";
    case ImagesFormat::Bmp: return ".bmp";
    case ImagesFormat::Gif: return ".gif";
    }
    return nullptr;
}

bool saveRaster(const PageRaster& raster, const std::string& path, const PageOptions& options) {
    switch (options.imagesFormat) {
    case ImagesFormat::Png: return writePngFile(raster, path);
    case ImagesFormat::Jpg: return writeJpegFile(raster, path, options.jpegQuality & 0xFF, options.greyJpeg);
    case ImagesFormat::Bmp: return writeBmpFile(raster, path);
    case ImagesFormat::Gif: return writeGifFile(raster, path);
    }
    return false;
}

// Paints the page and saves its image; the image's path, or empty when
// there is no image: an unknown format, a page without area or too large
// for a raster, or a file that could not be written.
std::string writePageImage(const engine::PageContent& page, const std::string& pagePath,
                           const PageOptions& options) {
    const char* extension = extensionOf(options.imagesFormat);
    if (!extension) return {};
    std::unique_ptr<PageRaster> raster = paintPageBackground(page, platform::colourWordOf(options.htmlBackground));
    if (!raster) return {};
    std::string imagePath = imagePathFor(pagePath, extension);
    return saveRaster(*raster, imagePath, options) ? imagePath : std::string();
}

}  // namespace

int outputPage(PageHtmlWriter& writer, engine::PageContent* page, const engine::LinkList* links,
               const std::string& pagePath, const PageOptions& options, int firstPage) {
    if (!page) return -1;
    std::string imageFile;
    if (options.writeImages) imageFile = writePageImage(*page, pagePath, options);
    writer.writePageHtml(*page, links, pagePath, imageFile, options, firstPage);
    return 1;
}

}  // namespace folivex::html
