// Where an image lands on the page: its device corners, the visible
// destination rectangle and how the image space is turned. Pure geometry on
// the image's transform [a b c d e f] (device x = a*u + c*v + e, device
// y = b*u + d*v + f for u, v in 0..1), in page pixels.
#pragma once

#include "engine/PageContent.h"

#include <array>
#include <cstdint>
#include <optional>

namespace folivex::engine {

struct ImageTransform {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    bool isFinite() const;
    double determinant() const { return a * d - b * c; }
    // Finite, and not squeezing the image into less than a line of pixels
    // (which a PDF renderer does not draw).
    bool isDrawable() const;
};

struct DevicePoint {
    int64_t x = 0;
    int64_t y = 0;
};

using DeviceCorners = std::array<DevicePoint, 4>;

struct DestinationRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
};

// Integer part of (v + 0.5), truncated toward zero; huge values are held to
// a range that cannot overflow the sums made with them.
int64_t roundImageCoordinate(double v);

// The part of the corners' bounding box that lies on the page; empty when
// the image is wholly off the page.
DestinationRect visibleRect(const DeviceCorners& corners, int32_t pageWidth, int32_t pageHeight);

// The unit square's corners through the transform, each coordinate taken
// to the whole pixel it lies in (a PDF renderer's rule for the pixels an
// image covers).
DeviceCorners unitSquareCorners(const ImageTransform& m);

// The whole pixels from the corners' least to their greatest coordinates,
// both included, not cut at the page: where an upright image is shown.
struct CornerBox {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;  // one past the last pixel
    int64_t bottom = 0;
};

CornerBox cornerBox(const DeviceCorners& corners);

// How a bitmap's pixels lie over the image's samples: turned a quarter
// (bitmap columns are sample rows and bitmap rows sample columns), and
// its columns and rows each running with or against the samples they hold.
struct BitmapLayout {
    bool turned = false;
    bool columnsReversed = false;
    bool rowsReversed = false;
};

// Where a width x height bitmap, laid out over the image's samples as
// `layout` says, lands through the image's transform. An image that the
// transform leaves upright (unturned, maybe flipped) fills the whole pixels
// of `shown` exactly.
BitmapTransform bitmapToPage(const ImageTransform& m, int32_t width, int32_t height, const BitmapLayout& layout,
                             const CornerBox& shown);

struct ImageOrientation {
    bool rotated = false;          // turned by about a quarter: image rows become columns
    bool flipped = false;          // not turned: first image row shown at the bottom
    bool mirrored = false;         // not turned: rows shown right to left
    bool rowsRightToLeft = false;  // turned: first image row in the rightmost column
    bool rowsUpward = false;       // turned: each row's first sample at the bottom
};

// For a turned image the flips stay off: its bitmap is read in stream order
// and then turned (turnImageBitmap).
ImageOrientation sampledImageOrientation(const ImageTransform& m);

struct MaskPlacement {
    DeviceCorners corners{};
    bool rotated = false;
    bool turnWithRowsDown = false;  // the quarter turn that puts sample rows in columns right to left
    int64_t scaledWidth = 0;
    int64_t scaledHeight = 0;
};

// Placement of a stencil mask; nothing for a singular or non-finite transform.
std::optional<MaskPlacement> placeImageMask(const ImageTransform& m);

}  // namespace folivex::engine
