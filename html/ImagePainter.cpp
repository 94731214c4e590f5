#include "html/ImagePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace folivex::html {

namespace {

constexpr int32_t CairoMaxSide = 32767;

struct PixelBox {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;

    int64_t width() const { return right - left; }
    int64_t height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
};

bool isPaintableBitmap(const engine::ImageBlock& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    if (image.stride / engine::ImageBlock::BytesPerPixel < uint64_t(image.width)) return false;
    // The last row need not run to the full stride.
    uint64_t needed =
        uint64_t(image.stride) * uint64_t(image.height - 1) + uint64_t(image.width) * engine::ImageBlock::BytesPerPixel;
    return image.pixels.size() >= needed;
}

// The part of the destination rectangle that the clip lets through, in
// whole pixels.
PixelBox visiblePart(cairo_t* context, const engine::ImageBlock& image) {
    double x1, y1, x2, y2;
    cairo_clip_extents(context, &x1, &y1, &x2, &y2);
    PixelBox box{image.x, image.y, int64_t(image.x) + image.destWidth, int64_t(image.y) + image.destHeight};
    box.left = std::max(box.left, int64_t(std::floor(x1)));
    box.top = std::max(box.top, int64_t(std::floor(y1)));
    box.right = std::min(box.right, int64_t(std::ceil(x2)));
    box.bottom = std::min(box.bottom, int64_t(std::ceil(y2)));
    return box;
}

// How the bitmap's pixels become cairo's premultiplied ARGB32 words.
struct PixelOpacity {
    bool perPixel = false;  // the fourth byte is the pixel's opacity
    uint8_t whole = 255;    // the image's own opacity, over every pixel
};

inline uint32_t premultiplied(uint32_t channel, uint32_t alpha) { return (channel * alpha + 127) / 255; }

// A source pixel (blue, green, red, fourth byte) as a premultiplied cairo
// ARGB32 word. Without an opacity per pixel, pure white is transparent and
// every other pixel is opaque; both are then taken times the image's own
// opacity.
inline uint32_t toArgb(const uint8_t* bgr, PixelOpacity opacity) {
    uint32_t alpha = 255;
    if (opacity.perPixel) {
        alpha = bgr[3];
    } else if (bgr[0] == 0xFF && bgr[1] == 0xFF && bgr[2] == 0xFF) {
        return 0;
    }
    if (opacity.whole != 255) alpha = premultiplied(alpha, opacity.whole);
    if (alpha == 255) return 0xFF000000 | uint32_t(bgr[2]) << 16 | uint32_t(bgr[1]) << 8 | bgr[0];
    return alpha << 24 | premultiplied(bgr[2], alpha) << 16 | premultiplied(bgr[1], alpha) << 8 |
           premultiplied(bgr[0], alpha);
}

PixelOpacity opacityOf(const engine::ImageBlock& image) { return {image.perPixelAlpha, image.alpha}; }

const uint8_t* sourceRow(const engine::ImageBlock& image, int64_t rowFromTop) { return image.row(int32_t(rowFromTop)); }

struct SurfaceOwner {
    cairo_surface_t* surface;
    ~SurfaceOwner() { cairo_surface_destroy(surface); }
};

cairo_surface_t* newArgbSurface(int64_t width, int64_t height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width), int(height));
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
    cairo_surface_destroy(surface);
    return nullptr;
}

// The whole bitmap, top row first, white made transparent; cairo scales it.
cairo_surface_t* convertWholeBitmap(const engine::ImageBlock& image) {
    int32_t width = image.width;
    int32_t height = image.height;
    cairo_surface_t* surface = newArgbSurface(width, height);
    if (!surface) return nullptr;
    const PixelOpacity opacity = opacityOf(image);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* in = sourceRow(image, y);
        uint32_t* out = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int32_t x = 0; x < width; ++x) out[x] = toArgb(in + 4 * size_t(x), opacity);
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Index of the source pixel whose centre is nearest the centre of
// destination pixel d, out of dest pixels covering src pixels.
inline int64_t nearestSource(int64_t d, int64_t dest, int64_t src) { return ((2 * d + 1) * src) / (2 * dest); }

// Raster pixels to a page pixel along each side, as the context draws (the
// painter scales evenly, without turning).
int64_t rasterScale(cairo_t* context) {
    double x = 1, y = 0;
    cairo_user_to_device_distance(context, &x, &y);
    return std::max<int64_t>(1, std::llround(x));
}

// Only the visible part of the destination, sampled straight from the
// bitmap at `scale` samples along each side of a page pixel: cheaper than
// converting a bitmap larger than what shows.
cairo_surface_t* sampleVisiblePart(const engine::ImageBlock& image, const PixelBox& visible, int64_t scale) {
    cairo_surface_t* surface = newArgbSurface(visible.width() * scale, visible.height() * scale);
    if (!surface) return nullptr;
    const PixelOpacity opacity = opacityOf(image);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const int64_t left = (visible.left - image.x) * scale, top = (visible.top - image.y) * scale;
    const int64_t destWidth = int64_t(image.destWidth) * scale, destHeight = int64_t(image.destHeight) * scale;
    std::vector<size_t> columnOffsets(size_t(visible.width() * scale));
    for (size_t x = 0; x < columnOffsets.size(); ++x)
        columnOffsets[x] = size_t(4 * nearestSource(left + int64_t(x), destWidth, image.width));
    for (int64_t y = 0; y < visible.height() * scale; ++y) {
        const uint8_t* in = sourceRow(image, nearestSource(top + y, destHeight, image.height));
        uint32_t* out = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (size_t x = 0; x < columnOffsets.size(); ++x) out[x] = toArgb(in + columnOffsets[x], opacity);
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

void fillWithSurface(cairo_t* context, cairo_surface_t* surface, const cairo_matrix_t& userToSurface,
                     const PixelBox& visible) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
    cairo_pattern_set_matrix(pattern, &userToSurface);
    cairo_set_source(context, pattern);
    cairo_rectangle(context, double(visible.left), double(visible.top), double(visible.width()),
                    double(visible.height()));
    cairo_fill(context);
    cairo_pattern_destroy(pattern);
}

}  // namespace

void paintImageBlock(cairo_t* context, const engine::ImageBlock& image) {
    if (image.destWidth <= 0 || image.destHeight <= 0 || image.alpha == 0 || !isPaintableBitmap(image)) return;
    PixelBox visible = visiblePart(context, image);
    if (visible.empty()) return;

    const int64_t scale = rasterScale(context);
    uint64_t sourcePixels = uint64_t(image.width) * uint64_t(image.height);
    uint64_t visiblePixels = uint64_t(visible.width() * scale) * uint64_t(visible.height() * scale);
    bool cairoScales = image.width <= CairoMaxSide && image.height <= CairoMaxSide && sourcePixels <= visiblePixels;
    cairo_matrix_t userToSurface;
    SurfaceOwner owner{nullptr};
    if (cairoScales) {
        owner.surface = convertWholeBitmap(image);
        cairo_matrix_init_scale(&userToSurface, double(image.width) / image.destWidth,
                                double(image.height) / image.destHeight);
        cairo_matrix_translate(&userToSurface, -double(image.x), -double(image.y));
    } else {
        owner.surface = sampleVisiblePart(image, visible, scale);
        cairo_matrix_init_scale(&userToSurface, double(scale), double(scale));
        cairo_matrix_translate(&userToSurface, -double(visible.left), -double(visible.top));
    }
    if (owner.surface) fillWithSurface(context, owner.surface, userToSurface, visible);
}

}  // namespace folivex::html
