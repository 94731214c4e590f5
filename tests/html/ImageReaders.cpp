/*
 * Decodes PNG, JPEG and GIF files through libpng, libjpeg and giflib so that tests can look at
 * pixels and a few format details. Each reader starts from a default result with ok false and sets
 * ok only after decoding has succeeded, so check ok before calling at(). All three pack colours
 * the same way whatever the file's own layout: red 255, green 128, blue 0 becomes 0xFF8000. The
 * readers share no state and open the file anew on each call.
 */
#include "ImageReaders.h"

#include <gif_lib.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <jpeglib.h>

namespace folivex::testing {

std::vector<uint8_t> readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

DecodedImage readPng(const std::string& path) {
    DecodedImage result;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return result;
    // The format has to be set before PNG_IMAGE_SIZE, which works out the buffer from it: at three
    // bytes a pixel a 4 by 2 image takes 24 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return result;
    result.ok = true;
    result.width = int(image.width);
    result.height = int(image.height);
    result.channels = 3;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        result.pixels.push_back(uint32_t(rgb[i]) << 16 | uint32_t(rgb[i + 1]) << 8 | rgb[i + 2]);
    return result;
}

DecodedImage readJpeg(const std::string& path) {
    DecodedImage result;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return result;
    jpeg_decompress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&jpeg);
    jpeg_stdio_src(&jpeg, file);
    jpeg_read_header(&jpeg, TRUE);
    // Taken from the header, before the conversion to RGB below, so a greyscale file reports 1
    // although its pixels come out as RGB.
    result.channels = jpeg.num_components;
    if (jpeg.quant_tbl_ptrs[0]) result.firstLuminanceQuantizer = jpeg.quant_tbl_ptrs[0]->quantval[0];
    // Belongs between jpeg_read_header, which sets a default colour space, and
    // jpeg_start_decompress, which fixes the output format and size.
    jpeg.out_color_space = JCS_RGB;
    jpeg_start_decompress(&jpeg);
    result.width = int(jpeg.output_width);
    result.height = int(jpeg.output_height);
    std::vector<uint8_t> row(size_t(result.width) * 3);
    while (jpeg.output_scanline < jpeg.output_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&jpeg, rows, 1);
        for (int x = 0; x < result.width; ++x)
            result.pixels.push_back(uint32_t(row[3 * x]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2]);
    }
    jpeg_finish_decompress(&jpeg);
    jpeg_destroy_decompress(&jpeg);
    std::fclose(file);
    result.ok = true;
    return result;
}

DecodedImage readGif(const std::string& path) {
    DecodedImage result;
    std::vector<uint8_t> bytes = readFileBytes(path);
    // Taken from the raw bytes before giflib opens the file, so the version is filled in even when
    // decoding then fails.
    if (bytes.size() >= 6) result.gifVersion.assign(bytes.begin(), bytes.begin() + 6);
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return result;
    // Only a GIF with exactly one frame and a global palette counts as read.
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1 && gif->SColorMap) {
        result.ok = true;
        result.width = gif->SWidth;
        result.height = gif->SHeight;
        result.paletteSize = gif->SColorMap->ColorCount;
        const SavedImage& image = gif->SavedImages[0];
        for (int i = 0; i < image.ImageDesc.Width * image.ImageDesc.Height; ++i) {
            const GifColorType& c = gif->SColorMap->Colors[image.RasterBits[i]];
            result.pixels.push_back(uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue);
        }
    }
    DGifCloseFile(gif, &error);
    return result;
}

}  // namespace folivex::testing
