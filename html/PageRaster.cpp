#include "html/PageRaster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace folivex::html {

namespace {

// cairo's image surfaces are limited to this many pixels on each side.
constexpr int32_t CairoMaxSide = 32767;

// One row of stride bytes, every word `word`.
unsigned char* filledRow(int32_t stride, uint32_t word) {
    void* memory = std::malloc(size_t(stride));  // aligned for any word, as cairo needs
    if (!memory) return nullptr;
    auto* row = static_cast<uint32_t*>(memory);
    std::fill(row, row + size_t(stride) / sizeof(uint32_t), word);
    return static_cast<unsigned char*>(memory);
}

// Pixels of height rows of stride bytes, the rows flagged in `rows` (all
// when empty) copied from `background`: the one pass over them before
// drawing (memory that cairo allocates is cleared, and the page was then
// painted over once more). The library's copy goes in wide steps.
unsigned char* pixelsFor(int32_t stride, int32_t height, const unsigned char* background,
                         const std::vector<char>& rows) {
    void* memory = std::malloc(size_t(stride) * size_t(height));
    if (!memory) return nullptr;
    auto* pixels = static_cast<unsigned char*>(memory);
    for (int32_t y = 0; y < height; ++y)
        if (rows.empty() || rows[size_t(y)])
            std::memcpy(pixels + size_t(y) * size_t(stride), background, size_t(stride));
    return pixels;
}

// cairo's row length in bytes for a raster of this size; 0 when the
// raster is not allowed.
int32_t allowedStride(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || width > CairoMaxSide || height > CairoMaxSide) return 0;
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    if (stride <= 0 || size_t(stride) * size_t(height) > PageRaster::MaxBytes) return 0;
    return stride;
}

// The unused byte set as cairo's own painting sets it.
uint32_t pixelWord(uint32_t fill) { return 0xFF000000u | (fill & 0xFFFFFFu); }

}  // namespace

void PageRaster::FreePixels::operator()(unsigned char* pixels) const { std::free(pixels); }

bool PageRaster::allowsSize(int32_t width, int32_t height) { return allowedStride(width, height) != 0; }

std::unique_ptr<PageRaster> PageRaster::create(int32_t width, int32_t height, uint32_t fill) {
    return createForRows(width, height, fill, {});
}

std::unique_ptr<PageRaster> PageRaster::createForRows(int32_t width, int32_t height, uint32_t fill,
                                                      std::vector<char> drawnRows) {
    int32_t stride = allowedStride(width, height);
    if (stride == 0 || (!drawnRows.empty() && drawnRows.size() != size_t(height))) return nullptr;
    Pixels background(filledRow(stride, pixelWord(fill)));
    if (!background) return nullptr;
    bool allRows = drawnRows.empty() || std::all_of(drawnRows.begin(), drawnRows.end(), [](char row) { return row; });
    if (allRows) drawnRows.clear();
    bool noRow = !allRows && std::none_of(drawnRows.begin(), drawnRows.end(), [](char row) { return row; });

    std::unique_ptr<PageRaster> raster;
    if (noRow) {
        raster.reset(new PageRaster(nullptr, nullptr, nullptr, width, height, stride));
    } else {
        Pixels pixels(pixelsFor(stride, height, background.get(), drawnRows));
        if (!pixels) return nullptr;
        cairo_surface_t* surface =
            cairo_image_surface_create_for_data(pixels.get(), CAIRO_FORMAT_RGB24, width, height, stride);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            return nullptr;
        }
        cairo_t* context = cairo_create(surface);
        if (cairo_status(context) != CAIRO_STATUS_SUCCESS) {
            cairo_destroy(context);
            cairo_surface_destroy(surface);
            return nullptr;
        }
        raster.reset(new PageRaster(std::move(pixels), surface, context, width, height, stride));
        raster->drawnRows_ = std::move(drawnRows);
    }
    raster->backgroundRow_ = std::move(background);
    return raster;
}

PageRaster::PageRaster(Pixels pixels, cairo_surface_t* surface, cairo_t* context, int32_t width, int32_t height,
                       int32_t stride)
    : pixels_(std::move(pixels)),
      surface_(surface),
      context_(context),
      width_(width),
      height_(height),
      stride_(stride) {}

PageRaster::~PageRaster() {
    if (context_) cairo_destroy(context_);
    if (surface_) cairo_surface_destroy(surface_);
}

const uint32_t* PageRaster::row(int32_t y) const {
    if (!isDrawnRow(y)) return reinterpret_cast<const uint32_t*>(backgroundRow_.get());
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    return reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride_));
}

}  // namespace folivex::html
