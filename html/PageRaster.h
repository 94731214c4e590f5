// The page's off-screen raster: a cairo RGB24 image surface over pixels
// of its own, and the context that draws into it, owned together. Drawing
// that reaches only some rows gets a raster that stores only those: one
// row of the background colour stands for every other row. A page with
// nothing to draw has a uniform raster, all background and nothing to
// draw with.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace folivex::html {

class PageRaster {
public:
    // Rasters larger than this many bytes are refused, so that one page
    // never claims more than 256 MiB.
    static constexpr size_t MaxBytes = size_t(1) << 28;

    // Whether a raster of this size may be made: sides positive, within
    // cairo's own limit and MaxBytes.
    static bool allowsSize(int32_t width, int32_t height);
    // Every pixel starts as `fill` (0x00RRGGBB), written once. Null when a
    // side is not positive, the raster would exceed MaxBytes or cairo's
    // own size limit, or the memory or cairo's objects cannot be had.
    static std::unique_ptr<PageRaster> create(int32_t width, int32_t height, uint32_t fill = 0);
    // The same for drawing that reaches only the rows flagged in
    // `drawnRows` (a flag a row, top row first): the other rows are `fill`
    // whatever is drawn, and their pixels are never written before it. No
    // row flagged: the raster is uniform, and context() and surface() are
    // null. Null where create() would give null for the size, or when the
    // flags are not one a row.
    static std::unique_ptr<PageRaster> createForRows(int32_t width, int32_t height, uint32_t fill,
                                                     std::vector<char> drawnRows);

    ~PageRaster();
    PageRaster(const PageRaster&) = delete;
    PageRaster& operator=(const PageRaster&) = delete;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int32_t stride() const { return stride_; }
    bool isUniform() const { return surface_ == nullptr; }
    cairo_t* context() const { return context_; }
    cairo_surface_t* surface() const { return surface_; }
    // Whether every drawing so far succeeded (always, on a uniform raster).
    cairo_status_t drawingStatus() const { return context_ ? cairo_status(context_) : CAIRO_STATUS_SUCCESS; }

    // Row y, top row 0: width pixels as native 32-bit words 0x00RRGGBB
    // (bytes blue, green, red, unused on little-endian machines). Flushes
    // pending drawing first.
    const uint32_t* row(int32_t y) const;
    // The pixel at (x, y) as 0x00RRGGBB.
    uint32_t pixel(int32_t x, int32_t y) const { return row(y)[x] & 0xFFFFFF; }

private:
    struct FreePixels {
        void operator()(unsigned char* pixels) const;
    };
    using Pixels = std::unique_ptr<unsigned char, FreePixels>;

    PageRaster(Pixels pixels, cairo_surface_t* surface, cairo_t* context, int32_t width, int32_t height,
               int32_t stride);
    bool isDrawnRow(int32_t y) const { return surface_ && (drawnRows_.empty() || drawnRows_[size_t(y)]); }

    Pixels pixels_;                // outlives the surface drawn on it; none when uniform
    cairo_surface_t* surface_;     // null when uniform
    cairo_t* context_;             // null when uniform
    std::vector<char> drawnRows_;  // empty: every row
    Pixels backgroundRow_;         // the rows not drawn on
    int32_t width_;
    int32_t height_;
    int32_t stride_;
};

}  // namespace folivex::html
