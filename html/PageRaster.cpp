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

std::unique_ptr<PageRaster> PageRaster::create(int32_t width, int32_t height, uint32_t fill) {
    int32_t stride = allowedStride(width, height);
    if (stride == 0) return nullptr;
    Pixels pixels(filledPixels(stride, height, pixelWord(fill)));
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

std::unique_ptr<PageRaster> PageRaster::createUniform(int32_t width, int32_t height, uint32_t fill) {
    int32_t stride = allowedStride(width, height);
    if (stride == 0) return nullptr;
    Pixels pixels(filledPixels(stride, 1, pixelWord(fill)));
    if (!pixels) return nullptr;
    return std::unique_ptr<PageRaster>(new PageRaster(std::move(pixels), nullptr, nullptr, width, height, stride));
}

PageRaster::PageRaster(Pixels pixels, cairo_surface_t* surface, cairo_t* context, int32_t width, int32_t height,
                       int32_t stride)
    : pixels_(std::move(pixels)), surface_(surface), context_(context), width_(width), height_(height),
      stride_(stride) {}

PageRaster::~PageRaster() {
    if (context_) cairo_destroy(context_);
    if (surface_) cairo_surface_destroy(surface_);
}

const uint32_t* PageRaster::row(int32_t y) const {
    if (isUniform()) return reinterpret_cast<const uint32_t*>(pixels_.get());
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    return reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride_));
}

}  // namespace folivex::html
