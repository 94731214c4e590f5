#include "html/ImagePainter.h"

#include "html/BitmapPixelWords.h"
#include "html/ImageReduction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <climits>
#include <cstdint>

namespace folivex::html {

namespace {

constexpr int64_t CairoMaxSide = 32767;
// Enlarged this many times or more, an image that does not ask for
// interpolation shows its pixels as squares, as a PDF renderer shows them.
constexpr double SquarePixelsFrom = 4;
// Drawn smaller than this share of its size along a side, an upright
// image is averaged over each page pixel by ImageReduction (where cairo's
// smooth filter turns to averaging too, at a far higher cost).
constexpr double AveragedBelow = 0.75;
// Closer than this to a whole pixel, an edge lies on it.
constexpr double WholePixelTolerance = 1e-6;
// cairo's smooth filter averages at most this many source pixels per side.
constexpr double WidestFilter = 16;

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

cairo_matrix_t cairoMatrix(const engine::BitmapTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.e, t.f);
    return m;
}

bool isFinite(const cairo_matrix_t& m) {
    return std::isfinite(m.xx) && std::isfinite(m.yx) && std::isfinite(m.xy) && std::isfinite(m.yy) &&
           std::isfinite(m.x0) && std::isfinite(m.y0);
}

// The bitmap's corners on the page, in the order that goes round it.
std::array<std::array<double, 2>, 4> pageCorners(const cairo_matrix_t& toPage, const engine::ImageBlock& image) {
    std::array<std::array<double, 2>, 4> corners{
        {{0, 0}, {double(image.width), 0}, {double(image.width), double(image.height)}, {0, double(image.height)}}};
    for (auto& [x, y] : corners) cairo_matrix_transform_point(&toPage, &x, &y);
    return corners;
}

// The whole pixels around the points, cut to the box.
PixelBox boxAround(const std::array<std::array<double, 2>, 4>& points, const PixelBox& cut) {
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const auto& [x, y] : points) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    if (!(left < right && top < bottom)) return {};
    auto held = [](double v, int64_t low, int64_t high) { return int64_t(std::clamp(v, double(low), double(high))); };
    return {held(std::floor(left), cut.left, cut.right), held(std::floor(top), cut.top, cut.bottom),
            held(std::ceil(right), cut.left, cut.right), held(std::ceil(bottom), cut.top, cut.bottom)};
}

// The part of the page that the clip lets drawing reach, in whole pixels.
PixelBox clipBox(cairo_t* context) {
    double x1, y1, x2, y2;
    cairo_clip_extents(context, &x1, &y1, &x2, &y2);
    return {int64_t(std::floor(x1)), int64_t(std::floor(y1)), int64_t(std::ceil(x2)), int64_t(std::ceil(y2))};
}

// Page pixels one bitmap pixel is drawn across, along its rows and down
// its columns.
double rowScale(const cairo_matrix_t& toPage) { return std::hypot(toPage.xx, toPage.yx); }
double columnScale(const cairo_matrix_t& toPage) { return std::hypot(toPage.xy, toPage.yy); }

// A bitmap drawn larger than it is shows its pixels as squares when it is
// a stencil mask, or when it is enlarged a lot and does not ask for
// interpolation; otherwise, and whenever it is drawn smaller, its pixels
// are smoothly blended (averaged when drawn smaller).
cairo_filter_t filterFor(const engine::ImageBlock& image, const cairo_matrix_t& toPage) {
    const double across = rowScale(toPage);
    const double down = columnScale(toPage);
    const bool enlarged = across >= 1 && down >= 1;
    const bool squares = image.stencil || (!image.interpolate && std::max(across, down) >= SquarePixelsFrom);
    if (enlarged && squares) return CAIRO_FILTER_NEAREST;
    return CAIRO_FILTER_GOOD;
}

// The bitmap pixels the filter reads for the visible page pixels: the box
// of the visible part taken back into the bitmap, widened by what the
// filter reaches around a pixel.
PixelBox bitmapPart(const cairo_matrix_t& toBitmap, const cairo_matrix_t& toPage, const PixelBox& visible,
                    const engine::ImageBlock& image) {
    std::array<std::array<double, 2>, 4> corners{{{double(visible.left), double(visible.top)},
                                                  {double(visible.right), double(visible.top)},
                                                  {double(visible.right), double(visible.bottom)},
                                                  {double(visible.left), double(visible.bottom)}}};
    for (auto& [x, y] : corners) cairo_matrix_transform_point(&toBitmap, &x, &y);
    const double smallest = std::min(rowScale(toPage), columnScale(toPage));
    const double reach = std::ceil(std::min(smallest > 0 ? 1 / smallest : WidestFilter, WidestFilter)) + 2;
    const PixelBox whole{0, 0, image.width, image.height};
    PixelBox part = boxAround(corners, whole);
    part.left = std::max<int64_t>(part.left - int64_t(reach), 0);
    part.top = std::max<int64_t>(part.top - int64_t(reach), 0);
    part.right = std::min<int64_t>(part.right + int64_t(reach), image.width);
    part.bottom = std::min<int64_t>(part.bottom + int64_t(reach), image.height);
    return part;
}

struct SurfaceOwner {
    cairo_surface_t* surface;
    ~SurfaceOwner() { cairo_surface_destroy(surface); }
};

// The part of the bitmap as cairo's premultiplied pixels, in a surface of
// its own.
cairo_surface_t* convertPart(const engine::ImageBlock& image, const PixelBox& part) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(part.width()), int(part.height()));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    const PixelOpacity opacity{image.perPixelAlpha, image.alpha};
    unsigned char* data = cairo_image_surface_get_data(surface);
    const size_t stride = size_t(cairo_image_surface_get_stride(surface));
    for (int64_t y = 0; y < part.height(); ++y) {
        const uint8_t* in = image.row(int32_t(part.top + y)) + engine::ImageBlock::BytesPerPixel * size_t(part.left);
        uint32_t* out = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int64_t x = 0; x < part.width(); ++x, in += engine::ImageBlock::BytesPerPixel)
            out[x] = toArgb(in, opacity);
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// An opaque bitmap's pixels are cairo's RGB24 pixels as they are (blue,
// green, red, a byte it does not read): the part is drawn from the bitmap
// itself, which cairo only reads.
cairo_surface_t* partInPlace(const engine::ImageBlock& image, const PixelBox& part) {
    if (image.stride % 4 != 0 || image.stride > size_t(INT32_MAX)) return nullptr;
    auto* first =
        const_cast<uint8_t*>(image.row(int32_t(part.top))) + engine::ImageBlock::BytesPerPixel * size_t(part.left);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(first, CAIRO_FORMAT_RGB24, int(part.width()),
                                                                   int(part.height()), int(image.stride));
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
    cairo_surface_destroy(surface);
    return nullptr;
}

cairo_surface_t* surfaceOfPart(const engine::ImageBlock& image, const PixelBox& part) {
    const bool opaque = !image.perPixelAlpha && image.alpha == 255;
    cairo_surface_t* inPlace = opaque ? partInPlace(image, part) : nullptr;
    return inPlace ? inPlace : convertPart(image, part);
}

// Fills the bitmap's outline on the page with the surface, each page pixel
// taking the surface's pixels through the filter; beyond the surface's
// edges its edge pixels go on, so that the image's edges keep their colour.
void fillOutline(cairo_t* context, cairo_surface_t* surface, const cairo_matrix_t& pageToPart, cairo_filter_t filter,
                 const std::array<std::array<double, 2>, 4>& outline) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_pattern_set_filter(pattern, filter);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_matrix(pattern, &pageToPart);
    cairo_set_source(context, pattern);
    cairo_new_path(context);
    cairo_move_to(context, outline[0][0], outline[0][1]);
    for (size_t i = 1; i < outline.size(); ++i) cairo_line_to(context, outline[i][0], outline[i][1]);
    cairo_close_path(context);
    cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
    cairo_fill(context);
    // The context lets go of the pattern, and so of pixels it may not own.
    cairo_set_source_rgb(context, 0, 0, 0);
    cairo_pattern_destroy(pattern);
}

// Upright, its edges on whole page pixels: how the engine places an image
// the PDF draws upright, which a PDF renderer reduces with its boxes.
bool isUprightOnWholePixels(const cairo_matrix_t& toPage, const engine::ImageBlock& image) {
    auto whole = [](double v) { return std::fabs(v - std::round(v)) < WholePixelTolerance; };
    return toPage.xy == 0 && toPage.yx == 0 && whole(toPage.x0) && whole(toPage.y0) &&
           whole(toPage.x0 + toPage.xx * image.width) && whole(toPage.y0 + toPage.yy * image.height);
}

// Raster pixels to a page pixel along each side, as the context draws (the
// painter scales evenly, without turning).
int64_t rasterScale(cairo_t* context) {
    double x = 1, y = 0;
    cairo_user_to_device_distance(context, &x, &y);
    return std::max<int64_t>(1, std::llround(x));
}

// An upright image drawn much smaller than its bitmap, reduced here to
// the visible raster pixels (`scale` to a page pixel) and laid on them as
// they are.
void paintReduced(cairo_t* context, const engine::ImageBlock& image, const cairo_matrix_t& toBitmap,
                  const PixelBox& visible, const std::array<std::array<double, 2>, 4>& outline, int64_t scale) {
    cairo_matrix_t rasterToPage, rasterToBitmap;
    cairo_matrix_init_scale(&rasterToPage, 1.0 / double(scale), 1.0 / double(scale));
    cairo_matrix_multiply(&rasterToBitmap, &rasterToPage, &toBitmap);
    SurfaceOwner owner{reducedImage(image, rasterToBitmap, visible.left * scale, visible.top * scale,
                                    visible.width() * scale, visible.height() * scale)};
    if (!owner.surface) return;
    cairo_matrix_t pageToRaster, shift, pageToPart;
    cairo_matrix_init_scale(&pageToRaster, double(scale), double(scale));
    cairo_matrix_init_translate(&shift, -double(visible.left * scale), -double(visible.top * scale));
    cairo_matrix_multiply(&pageToPart, &pageToRaster, &shift);
    fillOutline(context, owner.surface, pageToPart, CAIRO_FILTER_NEAREST, outline);
}

}  // namespace

void paintImageBlock(cairo_t* context, const engine::ImageBlock& image) {
    if (image.alpha == 0 || !isPaintableBitmap(image)) return;
    const cairo_matrix_t toPage = cairoMatrix(image.toPage);
    cairo_matrix_t toBitmap = toPage;
    if (!isFinite(toPage) || cairo_matrix_invert(&toBitmap) != CAIRO_STATUS_SUCCESS) return;
    const std::array<std::array<double, 2>, 4> outline = pageCorners(toPage, image);
    const PixelBox visible = boxAround(outline, clipBox(context));
    if (visible.empty() || visible.width() > CairoMaxSide || visible.height() > CairoMaxSide) return;
    const int64_t scale = rasterScale(context);
    if (isUprightOnWholePixels(toPage, image) &&
        double(scale) * std::min(rowScale(toPage), columnScale(toPage)) < AveragedBelow) {
        paintReduced(context, image, toBitmap, visible, outline, scale);
        return;
    }
    const PixelBox part = bitmapPart(toBitmap, toPage, visible, image);
    if (part.empty() || part.width() > CairoMaxSide || part.height() > CairoMaxSide) return;

    SurfaceOwner owner{surfaceOfPart(image, part)};
    if (!owner.surface) return;
    cairo_matrix_t shift, pageToPart;
    cairo_matrix_init_translate(&shift, -double(part.left), -double(part.top));
    cairo_matrix_multiply(&pageToPart, &toBitmap, &shift);
    fillOutline(context, owner.surface, pageToPart, filterFor(image, toPage), outline);
}

}  // namespace folivex::html
