// Reads page image files back with the same libraries, for the tests of
// the image writers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace folivex::testing {

struct DecodedImage {
    bool ok = false;
    int width = 0;
    int height = 0;
    int channels = 0;                 // JPEG: components in the file
    std::vector<uint32_t> pixels;     // 0x00RRGGBB, top row first
    int firstLuminanceQuantizer = 0;  // JPEG: the first value of table 0
    int paletteSize = 0;              // GIF: colours in the global palette
    std::string gifVersion;           // GIF: "GIF87a" or "GIF89a"

    uint32_t at(int x, int y) const { return pixels[size_t(y * width + x)]; }
};

std::vector<uint8_t> readFileBytes(const std::string& path);
DecodedImage readPng(const std::string& path);
DecodedImage readJpeg(const std::string& path);
DecodedImage readGif(const std::string& path);

}  // namespace folivex::testing
