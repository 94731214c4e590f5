#include "html/PageRaster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace folivex::html {

namespace {

// cairo's image surfaces are limited to this many pixels on each side.
constexpr int32_t CairoMaxSide = 32767;

// Pixels of height rows of stride bytes, every one `word`: the one pass
// over them before drawing (memory that cairo allocates is cleared, and
// the page was then painted over once more). The top row is filled word
// by word and copied down, which the library's copy does in wide steps.
unsigned char* filledPixels(int32_t stride, int32_t height, uint32_t word) {
    size_t bytes = size_t(stride) * size_t(height);
    void* memory = std::malloc(bytes);  // aligned for any word, as cairo needs
    if (!memory) return nullptr;
    auto* pixels = static_cast<unsigned char*>(memory);
    auto* topRow = reinterpret_cast<uint32_t*>(pixels);
    std::fill(topRow, topRow + size_t(stride) / sizeof(uint32_t), word);
    for (int32_t y = 1; y < height; ++y) std::memcpy(pixels + size_t(y) * size_t(stride), pixels, size_t(stride));
    return pixels;
}

}  // namespace

void PageRaster::FreePixels::operator()(unsigned char* pixels) const { std::free(pixels); }

std::unique_ptr<PageRaster> PageRaster::create(int32_t width, int32_t height, uint32_t fill) {
    if (width <= 0 || height <= 0 || width > CairoMaxSide || height > CairoMaxSide) return nullptr;
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    if (stride <= 0 || size_t(stride) * size_t(height) > MaxBytes) return nullptr;

    // The unused byte set as cairo's own painting sets it.
    Pixels pixels(filledPixels(stride, height, 0xFF000000u | (fill & 0xFFFFFFu)));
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
    return std::unique_ptr<PageRaster>(new PageRaster(std::move(pixels), surface, context, width, height, stride));
}

PageRaster::PageRaster(Pixels pixels, cairo_surface_t* surface, cairo_t* context, int32_t width, int32_t height,
                       int32_t stride)
    : pixels_(std::move(pixels)), surface_(surface), context_(context), width_(width), height_(height),
      stride_(stride) {}

PageRaster::~PageRaster() {
    cairo_destroy(context_);
    cairo_surface_destroy(surface_);
}

const uint32_t* PageRaster::row(int32_t y) const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    return reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride_));
}

}  // namespace folivex::html
