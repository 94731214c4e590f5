#include "html/AtomicFile.h"
#include "html/ImageFiles.h"
#include "html/RasterPalette.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <optional>
#include <vector>

namespace folivex::html {

namespace {

constexpr size_t CompressionBufferBytes = 1 << 16;

int libpngFilters(PngRowFilter filter) {
    switch (filter) {
    case PngRowFilter::None: return PNG_FILTER_NONE;
    case PngRowFilter::Sub: return PNG_FILTER_SUB;
    case PngRowFilter::Up: return PNG_FILTER_UP;
    case PngRowFilter::Average: return PNG_FILTER_AVG;
    case PngRowFilter::Paeth: return PNG_FILTER_PAETH;
    case PngRowFilter::Adaptive: return PNG_ALL_FILTERS;
    }
    return PNG_FILTER_UP;
}

int zlibStrategy(DeflateStrategy strategy) {
    switch (strategy) {
    case DeflateStrategy::Default: return Z_DEFAULT_STRATEGY;
    case DeflateStrategy::Filtered: return Z_FILTERED;
    case DeflateStrategy::RunLength: return Z_RLE;
    }
    return Z_DEFAULT_STRATEGY;
}

// Buffers of the palette rows, made before encoding starts.
struct PaletteRows {
    std::vector<uint8_t> indices;  // one byte per pixel
    std::vector<uint8_t> packed;   // as the file's bit depth has it
};

int bitDepthFor(size_t colorCount) {
    if (colorCount <= 2) return 1;
    if (colorCount <= 4) return 2;
    if (colorCount <= 16) return 4;
    return 8;
}

void silentWarning(png_structp, png_const_charp) {}

void setCompression(png_structp png, int level, PngRowFilter filter, DeflateStrategy strategy) {
    png_set_compression_level(png, level);
    png_set_compression_strategy(png, zlibStrategy(strategy));
    png_set_filter(png, PNG_FILTER_TYPE_BASE, libpngFilters(filter));
    png_set_compression_buffer_size(png, CompressionBufferBytes);
}

// Packs one byte per pixel into bitDepth bits per pixel, the leftmost
// pixel in the highest bits, as PNG stores rows.
void packIndices(const std::vector<uint8_t>& indices, int bitDepth, std::vector<uint8_t>& packed) {
    if (bitDepth == 8) {
        packed = indices;
        return;
    }
    int perByte = 8 / bitDepth;
    std::fill(packed.begin(), packed.end(), 0);
    for (size_t x = 0; x < indices.size(); ++x)
        packed[x / perByte] |= uint8_t(indices[x] << (8 - bitDepth * (1 + int(x % perByte))));
}

// A row like the one before it (most rows of a page) is packed once.
void writePaletteImage(png_structp png, png_infop info, const PageRaster& raster, const RasterPalette& palette,
                       const std::vector<png_color>& colors, PaletteRows& rows) {
    int bitDepth = bitDepthFor(colors.size());
    png_set_IHDR(png, info, png_uint_32(raster.width()), png_uint_32(raster.height()), bitDepth,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_PLTE(png, info, colors.data(), int(colors.size()));
    png_write_info(png, info);
    size_t rasterRowBytes = size_t(raster.width()) * sizeof(uint32_t);
    for (int32_t y = 0; y < raster.height(); ++y) {
        if (y == 0 || std::memcmp(raster.row(y), raster.row(y - 1), rasterRowBytes) != 0) {
            palette.mapRow(raster, y, rows.indices.data());
            packIndices(rows.indices, bitDepth, rows.packed);
        }
        png_write_row(png, rows.packed.data());
    }
}

void writeRgbImage(png_structp png, png_infop info, const PageRaster& raster) {
    png_set_IHDR(png, info, png_uint_32(raster.width()), png_uint_32(raster.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // The raster's native words hold blue, green, red, unused in memory.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int32_t y = 0; y < raster.height(); ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(raster.row(y)));
}

// libpng reports failure by jumping back here. Everything with a
// destructor is made by the caller, so the jump skips nothing that must run.
bool encodePng(png_structp png, png_infop info, const PageRaster& raster, FILE* stream, const PngSettings& settings,
               const std::optional<RasterPalette>& palette, const std::vector<png_color>& colors,
               PaletteRows& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, stream);
    if (palette) {
        setCompression(png, settings.paletteCompressionLevel, settings.paletteRowFilter, settings.strategy);
        writePaletteImage(png, info, raster, *palette, colors, rows);
    } else {
        setCompression(png, settings.compressionLevel, settings.rowFilter, settings.strategy);
        writeRgbImage(png, info, raster);
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool writePngFile(const PageRaster& raster, const std::string& path, const PngSettings& settings) {
    AtomicFile file(path);
    if (!file.isOpen()) return false;
    std::optional<RasterPalette> palette;
    if (settings.paletteWhenFewColors) palette = RasterPalette::collect(raster);
    std::vector<png_color> colors;
    PaletteRows rows;
    if (palette) {
        for (uint32_t rgb : palette->colors()) colors.push_back({png_byte(rgb >> 16), png_byte(rgb >> 8), png_byte(rgb)});
        int perByte = 8 / bitDepthFor(colors.size());
        rows.indices.resize(size_t(raster.width()));
        rows.packed.resize((size_t(raster.width()) + perByte - 1) / perByte);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, silentWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    bool encoded = info && encodePng(png, info, raster, file.stream(), settings, palette, colors, rows);
    png_destroy_write_struct(&png, &info);
    return encoded && file.commit();
}

}  // namespace folivex::html
