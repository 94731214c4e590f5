// Reading the Image elements of a captured page in tests and benchmarks.
#pragma once

#include "engine/PageContent.h"

#include <variant>
#include <vector>

namespace folivex::testing {

// The Image elements of a page, in order.
inline std::vector<const engine::ImageBlock*> imagesOf(const engine::PageContent& page) {
    std::vector<const engine::ImageBlock*> images;
    for (const engine::PageElement& element : page.elements) {
        if (const auto* image = std::get_if<engine::ImageBlock>(&element)) images.push_back(image);
    }
    return images;
}

// What pixelAt answers for a pixel that lets the page show through,
// whatever its colour: no colour word has its top byte set.
constexpr engine::ColorWord SeeThrough = 0xFF000000;

// Pixel (x, y) of a bitmap, y counted from the top as displayed, as a
// colour word (0x00BBGGRR), or SeeThrough.
inline engine::ColorWord pixelAt(const engine::ImageBlock& block, int x, int y) {
    const uint8_t* at = block.row(y) + 4 * size_t(x);
    if (block.perPixelAlpha && at[3] == 0) return SeeThrough;
    return engine::makeColorWord(at[2], at[1], at[0]);
}

// All pixels, rows from the top, each row left to right.
inline std::vector<engine::ColorWord> displayedPixels(const engine::ImageBlock& block) {
    std::vector<engine::ColorWord> pixels;
    for (int y = 0; y < block.height; ++y) {
        for (int x = 0; x < block.width; ++x) pixels.push_back(pixelAt(block, x, y));
    }
    return pixels;
}

}  // namespace folivex::testing
