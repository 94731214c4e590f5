#include "html/ImageReduction.h"

#include "html/BitmapPixelWords.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace folivex::html {

namespace {

// Shares are counted in parts of this: a page pixel's add up to it exactly.
constexpr uint32_t ShareUnit = 1 << 12;
constexpr int ShareBits = 12;

// The bitmap pixels one page pixel covers along an axis, and the share of
// the page pixel each covers.
struct Coverage {
    int32_t first = 0;
    std::vector<uint32_t> shares;
};

// Rounding errors of the transform below this do not move a page pixel's
// edge to the bitmap pixel before.
constexpr double EdgeTolerance = 1e-7;

// Page pixels `start` to `start + count` along an axis whose bitmap
// coordinate is `scale * page + offset`, over a bitmap `size` pixels long.
// Each takes the whole bitmap pixels from the one its near edge lies in up
// to the one its far edge lies in, that one left out, all alike (a PDF
// renderer's boxes); at least one, and past the bitmap's ends its end
// pixels.
std::vector<Coverage> coverageAlong(double scale, double offset, int64_t start, int64_t count, int32_t size) {
    std::vector<Coverage> coverage(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        double from = scale * double(start + i) + offset;
        double to = from + scale;
        if (to < from) std::swap(from, to);
        const auto held = [size](double v) {
            return int32_t(std::clamp(std::floor(v + EdgeTolerance), 0.0, double(size)));
        };
        Coverage& c = coverage[size_t(i)];
        c.first = std::min(held(from), size - 1);
        const int32_t end = std::max(held(to), c.first + 1);
        const uint32_t pixels = uint32_t(end - c.first);
        c.shares.assign(pixels, ShareUnit / pixels);
        c.shares.back() += ShareUnit - ShareUnit / pixels * pixels;
    }
    return coverage;
}

// Bitmap columns spanStart to spanEnd of one row as premultiplied bytes
// (blue, green, red, alpha): the row itself when the image is opaque.
class PremultipliedRows {
public:
    PremultipliedRows(const engine::ImageBlock& image, int32_t spanStart, int32_t spanEnd)
        : image_(image),
          spanStart_(spanStart),
          opacity_{image.perPixelAlpha, image.alpha},
          opaque_(!image.perPixelAlpha && image.alpha == 255),
          row_(opaque_ ? 0 : 4 * size_t(spanEnd - spanStart)) {}

    const uint8_t* row(int32_t y) {
        const uint8_t* in = image_.row(y) + engine::ImageBlock::BytesPerPixel * size_t(spanStart_);
        if (opaque_) return in;
        for (size_t x = 0; x < row_.size(); x += 4, in += engine::ImageBlock::BytesPerPixel) {
            const uint32_t word = toArgb(in, opacity_);
            std::memcpy(&row_[x], &word, 4);
        }
        return row_.data();
    }

    bool opaque() const { return opaque_; }

private:
    const engine::ImageBlock& image_;
    int32_t spanStart_;
    PixelOpacity opacity_;
    bool opaque_;
    std::vector<uint8_t> row_;
};

// sum[i] += share * row[i] over `pixels` pixels of four bytes.
void addShareOfRow(uint32_t* __restrict sum, const uint8_t* __restrict row, size_t pixels, uint32_t share) {
    for (size_t i = 0; i < pixels; ++i, sum += 4, row += 4) {
        sum[0] += share * row[0];
        sum[1] += share * row[1];
        sum[2] += share * row[2];
        sum[3] += share * row[3];
    }
}

}  // namespace

cairo_surface_t* reducedImage(const engine::ImageBlock& image, const cairo_matrix_t& toBitmap, int64_t left,
                              int64_t top, int64_t width, int64_t height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width), int(height));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    const std::vector<Coverage> columns = coverageAlong(toBitmap.xx, toBitmap.x0, left, width, image.width);
    const std::vector<Coverage> rows = coverageAlong(toBitmap.yy, toBitmap.y0, top, height, image.height);
    // The bitmap columns any page pixel takes.
    int32_t spanStart = image.width, spanEnd = 0;
    for (const Coverage& c : columns) {
        spanStart = std::min(spanStart, c.first);
        spanEnd = std::max(spanEnd, c.first + int32_t(c.shares.size()));
    }
    PremultipliedRows source(image, spanStart, spanEnd);
    const uint32_t alphaOfOpaque = 255u << 24;

    std::vector<uint32_t> rowSum(4 * size_t(spanEnd - spanStart));
    unsigned char* data = cairo_image_surface_get_data(surface);
    const size_t stride = size_t(cairo_image_surface_get_stride(surface));
    for (int64_t y = 0; y < height; ++y) {
        // Down: the bitmap rows under page row y, each by its share.
        std::fill(rowSum.begin(), rowSum.end(), 0);
        const Coverage& down = rows[size_t(y)];
        for (size_t k = 0; k < down.shares.size(); ++k) {
            const uint8_t* in = source.row(down.first + int32_t(k));
            addShareOfRow(rowSum.data(), in, rowSum.size() / 4, down.shares[k]);
        }
        // Across: the columns of that sum under each page pixel.
        uint32_t* out = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int64_t x = 0; x < width; ++x) {
            const Coverage& across = columns[size_t(x)];
            const uint32_t* sum = rowSum.data() + 4 * size_t(across.first - spanStart);
            // At most 255 * ShareUnit * ShareUnit, short of 2^32.
            uint32_t pixel[4] = {0, 0, 0, 0};
            for (uint32_t share : across.shares) {
                pixel[0] += share * sum[0];
                pixel[1] += share * sum[1];
                pixel[2] += share * sum[2];
                pixel[3] += share * sum[3];
                sum += 4;
            }
            uint32_t word = 0;
            for (int c = 0; c < 4; ++c)
                word |= ((pixel[c] + (1u << (2 * ShareBits - 1))) >> (2 * ShareBits)) << (8 * c);
            out[x] = source.opaque() ? (word & 0xFFFFFF) | alphaOfOpaque : word;
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

}  // namespace folivex::html
