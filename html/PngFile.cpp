#include "html/AtomicFile.h"
#include "html/ImageFiles.h"

#include <png.h>

#include <csetjmp>

namespace folivex::html {

namespace {

// Page backgrounds are mostly one colour with long runs: fast deflate with
// the Up filter keeps files small at a fraction of the default's time
// (see the PNG encoder bench).
constexpr int CompressionLevel = 2;
constexpr int RowFilters = PNG_FILTER_UP;
constexpr size_t CompressionBufferBytes = 1 << 16;

void silentWarning(png_structp, png_const_charp) {}

// libpng reports failure by jumping back here; no object with a destructor
// lives in this frame, so the jump skips nothing that must run.
bool encodePng(png_structp png, png_infop info, const PageRaster& raster, FILE* stream) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, stream);
    png_set_compression_level(png, CompressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, RowFilters);
    png_set_compression_buffer_size(png, CompressionBufferBytes);
    png_set_IHDR(png, info, png_uint_32(raster.width()), png_uint_32(raster.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // The raster's native words hold blue, green, red, unused in memory.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int32_t y = 0; y < raster.height(); ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(raster.row(y)));
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool writePngFile(const PageRaster& raster, const std::string& path) {
    AtomicFile file(path);
    if (!file.isOpen()) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, silentWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    bool encoded = info && encodePng(png, info, raster, file.stream());
    png_destroy_write_struct(&png, &info);
    return encoded && file.commit();
}

}  // namespace folivex::html
