// The page's background image under the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace folivex::html {

struct BackgroundImage {
    std::string_view imageFile;  // full path, or empty when none was produced
    int32_t width = 0;
    int32_t height = 0;
    int64_t top = 0;
    int32_t pageNumber = 0;  // the PDF page, named in the image's alternative text
};

void appendBackgroundImage(std::string& out, const BackgroundImage& image);

}  // namespace folivex::html
