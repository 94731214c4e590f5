#include "engine/ImagePlacement.h"

#include <algorithm>
#include <cmath>

namespace folivex::engine {

namespace {

// Far beyond any page, small enough that sums of a few never overflow.
constexpr double PixelLimit = 1LL << 40;

// NaN is caught first because clamp would let it through, and converting it to an integer is
// undefined. Infinities end up at the limit.
int64_t heldInteger(double v) {
    if (std::isnan(v)) return 0;
    return int64_t(std::clamp(v, -PixelLimit, PixelLimit));
}

struct VisibleSpan {
    int64_t start = 0;
    int64_t length = 0;
};

// One axis of the visible rectangle: the span from low to high, cut at 0
// and at the page edge.
VisibleSpan visibleSpan(int64_t low, int64_t high, int64_t pageSize) {
    VisibleSpan span;
    // Both ends are inclusive: 10 to 19 is 10 pixels long. A span from -5 to 9 first measures 15,
    // then loses the 5 pixels before the edge and starts at 0. One wholly off the page comes out
    // zero or negative, which visibleRect turns into an empty rectangle.
    span.length = high >= pageSize ? pageSize - low : high - low + 1;
    if (low < 0) {
        span.length += low;
    } else {
        span.start = low;
    }
    return span;
}

DevicePoint pixelOf(double x, double y) { return {heldInteger(std::floor(x)), heldInteger(std::floor(y))}; }

// Below this a transform squeezes an image flat.
constexpr double SmallestDeterminant = 0.000001;

// Below this a transform's turn or skew moves no corner by a visible part
// of a pixel: the bitmap lands upright.
constexpr double UprightTolerance = 0.001;

bool landsUpright(const BitmapTransform& t, int32_t width, int32_t height) {
    return std::fabs(t.b) * width < UprightTolerance && std::fabs(t.c) * height < UprightTolerance;
}

// One axis of an upright bitmap put on the whole pixels from low to high:
// its scale and start, keeping the direction it runs in.
void fitAxis(double& scale, double& start, int64_t low, int64_t high, int32_t size) {
    const double span = double(high - low) / size;
    start = scale < 0 ? double(high) : double(low);
    scale = scale < 0 ? -span : span;
}

// The affine map from bitmap points to sample points (sample units, first
// sample row at the top).
BitmapTransform bitmapToSamples(int32_t width, int32_t height, const BitmapLayout& layout) {
    BitmapTransform t{0, 0, 0, 0, 0, 0};
    // u runs along a bitmap row, v down a column; each lands on one
    // sample axis (turned: u on the sample rows, v on the columns).
    double& uScale = layout.turned ? t.b : t.a;
    double& uOffset = layout.turned ? t.f : t.e;
    double& vScale = layout.turned ? t.c : t.d;
    double& vOffset = layout.turned ? t.e : t.f;
    uScale = layout.columnsReversed ? -1 : 1;
    uOffset = layout.columnsReversed ? width : 0;
    vScale = layout.rowsReversed ? -1 : 1;
    vOffset = layout.rowsReversed ? height : 0;
    return t;
}

// First `inner`, then `outer`.
BitmapTransform composed(const BitmapTransform& outer, const BitmapTransform& inner) {
    return {outer.a * inner.a + outer.c * inner.b,           outer.b * inner.a + outer.d * inner.b,
            outer.a * inner.c + outer.c * inner.d,           outer.b * inner.c + outer.d * inner.d,
            outer.a * inner.e + outer.c * inner.f + outer.e, outer.b * inner.e + outer.d * inner.f + outer.f};
}

}  // namespace

bool ImageTransform::isFinite() const {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) && std::isfinite(e) &&
           std::isfinite(f);
}

bool ImageTransform::isDrawable() const { return isFinite() && std::fabs(determinant()) >= SmallestDeterminant; }

// Halves go upward on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
int64_t roundImageCoordinate(double v) { return heldInteger(std::trunc(v + 0.5)); }

DestinationRect visibleRect(const DeviceCorners& corners, int32_t pageWidth, int32_t pageHeight) {
    auto [minX, maxX] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    auto [minY, maxY] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    VisibleSpan across = visibleSpan(minX, maxX, pageWidth);
    VisibleSpan down = visibleSpan(minY, maxY, pageHeight);
    if (across.length <= 0 || down.length <= 0) return {};
    // The casts lose nothing, since a span that is not empty starts on the page and is no longer
    // than it.
    return {int32_t(across.start), int32_t(down.start), int32_t(across.length), int32_t(down.length)};
}

DeviceCorners unitSquareCorners(const ImageTransform& m) {
    return {pixelOf(m.e, m.f), pixelOf(m.c + m.e, m.d + m.f), pixelOf(m.a + m.e, m.b + m.f),
            pixelOf(m.a + m.c + m.e, m.b + m.d + m.f)};
}

CornerBox cornerBox(const DeviceCorners& corners) {
    auto [minX, maxX] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    auto [minY, maxY] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    return {minX, minY, maxX + 1, maxY + 1};
}

BitmapTransform bitmapToPage(const ImageTransform& m, int32_t width, int32_t height, const BitmapLayout& layout,
                             const CornerBox& shown) {
    if (width <= 0 || height <= 0) return {0, 0, 0, 0, m.e, m.f};
    // Samples: the image's unit square with its first row at the top.
    const int32_t sampleWidth = layout.turned ? height : width;
    const int32_t sampleHeight = layout.turned ? width : height;
    const BitmapTransform samplesToPage{m.a / sampleWidth,   m.b / sampleWidth, -m.c / sampleHeight,
                                        -m.d / sampleHeight, m.c + m.e,         m.d + m.f};
    BitmapTransform t = composed(samplesToPage, bitmapToSamples(width, height, layout));
    // Only an image upright as the PDF places it goes on whole pixels; a
    // turned one keeps its exact place, as a PDF renderer draws them.
    if (layout.turned || !landsUpright(t, width, height)) return t;
    t.b = t.c = 0;
    fitAxis(t.a, t.e, shown.left, shown.right, width);
    fitAxis(t.d, t.f, shown.top, shown.bottom, height);
    return t;
}

ImageOrientation sampledImageOrientation(const ImageTransform& m) {
    ImageOrientation o;
    // A tie between the two, as in an exact 45 degree turn, counts as not rotated.
    o.rotated = std::fabs(m.b) > std::fabs(m.a);
    if (o.rotated) {
        o.rowsRightToLeft = m.c > 0;  // device x grows with v, and v falls row by row
        o.rowsUpward = m.b < 0;       // device y falls as u grows along a row
    } else {
        o.flipped = m.b + m.d > 0;
        o.mirrored = m.a + m.c < 0;
    }
    return o;
}

std::optional<MaskPlacement> placeImageMask(const ImageTransform& m) {
    if (!m.isDrawable()) return std::nullopt;

    MaskPlacement placement;
    placement.rotated = std::fabs(m.b) > std::fabs(m.a);
    placement.turnWithRowsDown = m.a + m.c > 0;
    double xScale, yScale, xShear, yShear;
    if (!placement.rotated) {
        xScale = m.a;
        yScale = -m.d + m.b * m.c / m.a;
        xShear = -m.c / yScale;
        yShear = m.b / m.a;
    } else {
        xScale = -m.b;
        yScale = -m.c + m.a * m.d / m.b;
        xShear = m.d / yScale;
        yShear = -m.a / m.b;
    }

    const int64_t tx = roundImageCoordinate(m.c + m.e);
    const int64_t ty = roundImageCoordinate(m.d + m.f);
    placement.scaledWidth = heldInteger(std::ceil(std::fabs(xScale)));
    placement.scaledHeight = heldInteger(std::ceil(std::fabs(yScale)));
    const int64_t xSign = xScale < 0 ? -1 : 1;
    const int64_t ySign = yScale < 0 ? -1 : 1;

    const int64_t lastRow = ySign * (placement.scaledHeight - 1);
    const DevicePoint upperLeft{0, 0};
    DevicePoint upperRight{xSign * (placement.scaledWidth - 1), 0};
    upperRight.y = roundImageCoordinate(yShear * double(upperRight.x));
    DevicePoint lowerLeft{roundImageCoordinate(xShear * double(lastRow)), 0};
    lowerLeft.y = lastRow + roundImageCoordinate(yShear * double(lowerLeft.x));
    DevicePoint lowerRight{upperRight.x + lowerLeft.x, 0};
    lowerRight.y = lastRow + roundImageCoordinate(yShear * double(lowerRight.x));

    const std::array<DevicePoint, 4> relative{upperLeft, upperRight, lowerLeft, lowerRight};
    for (size_t i = 0; i < relative.size(); ++i) {
        const DevicePoint& r = relative[i];
        placement.corners[i] = placement.rotated ? DevicePoint{tx + r.y, ty - r.x} : DevicePoint{tx + r.x, ty + r.y};
    }
    return placement;
}

}  // namespace folivex::engine
