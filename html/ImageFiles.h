// Saves a page raster as the page's image file: PNG, JPEG (JFIF), GIF89a
// or a 24-bit BMP. Each writer encodes straight from the raster into a
// temporary file and gives it its name only when it is complete. A failure
// means nothing was written under that name (an older file stays); it
// names the file and the reason (see platform/WriteFailure).
#pragma once

#include "html/PageRaster.h"
#include "platform/Result.h"

#include <string>

namespace folivex::html {

// Encoder settings of PNG files. The defaults were chosen by measuring page
// backgrounds (bench/png_settings.cpp): most have a handful of colours and
// go out as small palette images; for the rest, fast deflate on unfiltered
// rows costs least time for nearly the smallest files. Levels run from 0
// (stored, not compressed) to 12 (smallest, slowest); 1 to 9 compare with
// zlib's levels.
enum class PngRowFilter { None, Sub, Up, Average, Paeth, Adaptive };
struct PngSettings {
    int compressionLevel = 2;
    PngRowFilter rowFilter = PngRowFilter::None;
    // A raster of at most 256 colours is stored as a palette image of 1, 2,
    // 4 or 8 bits per pixel, with these settings; its pixels are the same.
    bool paletteWhenFewColors = true;
    int paletteCompressionLevel = 6;
    PngRowFilter paletteRowFilter = PngRowFilter::None;
    // A palette image whose rows nearly all repeat the row above (an almost
    // white page) is long runs: zlib's run-length deflate at this level (0
    // to 9) compresses them as small as the whole-image levels do, at a
    // third to a sixth of their cost.
    int repeatedRowsCompressionLevel = 1;
};

platform::Status writePngFile(const PageRaster& raster, const std::string& path, const PngSettings& settings = {});

// quality 1 to 100 (values outside are taken as the nearest end); grey
// gives a one-channel greyscale JPEG.
platform::Status writeJpegFile(const PageRaster& raster, const std::string& path, int quality, bool grey);

// 8 bits per pixel, each pixel mapped to the nearest colour of a fixed
// 256-colour palette (see GifPalette), no dithering.
platform::Status writeGifFile(const PageRaster& raster, const std::string& path);

// Uncompressed, 24 bits per pixel, rows bottom up, 3780 pixels per metre.
platform::Status writeBmpFile(const PageRaster& raster, const std::string& path);

}  // namespace folivex::html
