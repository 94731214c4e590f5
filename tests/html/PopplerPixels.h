// Pages as the PDF library's own renderer (pdftoppm) paints them, and how
// closely a background painted here lies on them.
#pragma once

#include "engine/EngineFixture.h"
#include "html/PageRaster.h"

#include <memory>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace folivex::testing {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // three bytes a pixel, rows from the top
    // 0x00RRGGBB, as the page raster has it.
    const uint8_t* at(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
    uint32_t pixel(int x, int y) const {
        const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
};

// Darker than mid-grey.
inline bool isInk(uint32_t rgb) { return ((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)) / 3 < 128; }

// The first page of `pdf` at `dpi` pixels per inch; none without pdftoppm.
std::optional<RgbImage> renderedByPoppler(const std::string& pdf, int dpi = 72);

struct Agreement {
    int referenceInk = 0;
    int differing = 0;  // ink in one picture and not within a pixel of ink in the other
};

Agreement compare(const html::PageRaster& ours, const RgbImage& reference);

// Page 1 of `pdf` as the engine extracts it at `resolution` and the
// background painter paints it over white at `scale`; a null raster when
// any step fails.
struct PaintedPage {
    PagePtr page;
    std::unique_ptr<html::PageRaster> raster;
};
PaintedPage paintedFirstPage(const std::string& pdf, int32_t resolution = 72, int scale = 1);

}  // namespace folivex::testing
