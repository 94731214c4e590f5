#include "html/PageRaster.h"

namespace folivex::html {

namespace {

// cairo's image surfaces are limited to this many pixels on each side.
constexpr int32_t CairoMaxSide = 32767;

}  // namespace

std::unique_ptr<PageRaster> PageRaster::create(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || width > CairoMaxSide || height > CairoMaxSide) return nullptr;
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    if (stride <= 0 || size_t(stride) * size_t(height) > MaxBytes) return nullptr;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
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
    return std::unique_ptr<PageRaster>(
        new PageRaster(surface, context, width, height, cairo_image_surface_get_stride(surface)));
}

PageRaster::PageRaster(cairo_surface_t* surface, cairo_t* context, int32_t width, int32_t height, int32_t stride)
    : surface_(surface), context_(context), width_(width), height_(height), stride_(stride) {}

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
