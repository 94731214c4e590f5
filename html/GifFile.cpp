/*
 * Encodes a page raster as a single-image GIF in the fixed palette. The atomic file is handed to
 * giflib as user data, so the encoded bytes come back through a write callback while rows are put.
 * Closing giflib's side still writes the end of the image stream, so the file is finished only
 * after that.
 */
#include "html/GifPalette.h"
#include "html/ImageFiles.h"
#include "platform/AtomicFile.h"

#include <gif_lib.h>

#include <vector>

namespace folivex::html {

namespace {

constexpr int BitsPerPixel = 8;

// giflib compares the returned count with the size it asked for, so a failed write answers 0.
int writeToFile(GifFileType* gif, const GifByteType* data, int size) {
    auto* file = static_cast<platform::AtomicFile*>(gif->UserData);
    return file->write(data, size_t(size)) ? size : 0;
}

// giflib copies the map into its own state, so this one stays ours to free.
struct ColorMapOwner {
    ColorMapObject* map;
    ~ColorMapOwner() { GifFreeMapObject(map); }
};

ColorMapOwner makeColorMap(const GifPalette& palette) {
    std::vector<GifColorType> colors;
    for (const PaletteColor& c : palette.colors()) colors.push_back({c.red, c.green, c.blue});
    return {GifMakeMapObject(GifPalette::Size, colors.data())};
}

// A raster row as palette indices. Neighbouring pixels are mostly the same
// colour, so the last lookup is kept.
void mapRow(const uint32_t* in, int32_t width, const GifPalette& palette, GifPixelType* out) {
    // No masked pixel has its top byte set, so the first pixel is always looked up.
    uint32_t lastPixel = 0xFFFFFFFF;
    GifPixelType lastIndex = 0;
    for (int32_t x = 0; x < width; ++x) {
        uint32_t pixel = in[x] & 0xFFFFFF;
        if (pixel != lastPixel) {
            lastPixel = pixel;
            lastIndex = palette.nearest(uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel));
        }
        out[x] = lastIndex;
    }
}

bool encodeGif(GifFileType* gif, const PageRaster& raster) {
    static const GifPalette palette;
    ColorMapOwner colorMap = makeColorMap(palette);
    if (!colorMap.map) return false;
    // Must precede the screen descriptor, which writes the version stamp.
    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, raster.width(), raster.height(), BitsPerPixel, 0, colorMap.map) != GIF_OK) return false;
    if (EGifPutImageDesc(gif, 0, 0, raster.width(), raster.height(), false, nullptr) != GIF_OK) return false;
    std::vector<GifPixelType> line(size_t(raster.width()));
    for (int32_t y = 0; y < raster.height(); ++y) {
        mapRow(raster.row(y), raster.width(), palette, line.data());
        if (EGifPutLine(gif, line.data(), raster.width()) != GIF_OK) return false;
    }
    return true;
}

}  // namespace

platform::Status writeGifFile(const PageRaster& raster, const std::string& path) {
    platform::AtomicFile file(path);
    if (!file.isOpen()) return file.commit();
    int error = 0;
    GifFileType* gif = EGifOpen(&file, writeToFile, &error);
    if (!gif) return file.abandon("the image could not be encoded");
    bool encoded = encodeGif(gif, raster);
    // Closed even when encoding failed, because closing also releases giflib's state.
    bool closed = EGifCloseFile(gif, &error) == GIF_OK;
    return file.finish(encoded && closed, "the image could not be encoded");
}

}  // namespace folivex::html
