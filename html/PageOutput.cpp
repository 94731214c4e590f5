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

const char* extensionOf(int32_t imagesFormat) {
    switch (imagesFormat) {
    case job::ImagesPng: return ".png";
    case job::ImagesJpg: return ".jpg";
    case job::ImagesBmp: return ".bmp";
    case job::ImagesGif: return ".gif";
    default: return nullptr;
    }
}

bool saveRaster(const PageRaster& raster, const std::string& path, const job::HtmlOptions& options) {
    switch (options.imagesFormat) {
    case job::ImagesPng: return writePngFile(raster, path);
    case job::ImagesJpg: return writeJpegFile(raster, path, options.jpegQuality & 0xFF, options.jpegGrayScale == 0);
    case job::ImagesBmp: return writeBmpFile(raster, path);
    case job::ImagesGif: return writeGifFile(raster, path);
    default: return false;
    }
}

// Paints the page and saves its image; the image's path, or empty when
// there is no image: an unknown format, a page without area or too large
// for a raster, or a file that could not be written.
std::string writePageImage(const engine::PageContent& page, const std::string& pagePath,
                           const job::HtmlOptions& options) {
    const char* extension = extensionOf(options.imagesFormat);
    if (!extension) return {};
    std::unique_ptr<PageRaster> raster = paintPageBackground(page, options.htmlBackground);
    if (!raster) return {};
    std::string imagePath = imagePathFor(pagePath, extension);
    return saveRaster(*raster, imagePath, options) ? imagePath : std::string();
}

}  // namespace

int outputPage(PageHtmlWriter& writer, engine::PageContent* page, const engine::LinkList* links,
               const std::string& pagePath, const job::HtmlOptions& options, int firstPage) {
    if (!page) return -1;
    std::string imageFile;
    if (options.ignoreImages == 1) imageFile = writePageImage(*page, pagePath, options);
    writer.writePageHtml(*page, links, pagePath, imageFile, options, firstPage);
    return 1;
}

}  // namespace folivex::html
