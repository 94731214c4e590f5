#include "html/PaintedRows.h"

#include "html/RotatedTextPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>

namespace folivex::html {

namespace {

// Pixels added above and below an element's box: its pen's rounding to
// whole pixels, at least.
constexpr int64_t Margin = 2;

struct RowSpan {
    int64_t top = 0;     // first row reached
    int64_t bottom = 0;  // last row reached
};

constexpr RowSpan WholePage{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};

// Dashed strokes go on around corners as one line, whose mitred joins
// reach out up to five pen widths (cairo's miter limit is 10).
constexpr int64_t DashedReach = 6;

// A stroke reaches its ends' rows and half its width beyond them (caps
// included), with the pen at least one pixel wide; a dashed one its joins.
RowSpan reachOf(const engine::LineSegment& line) {
    int64_t pen = std::max<int64_t>(line.width, 1);
    int64_t reach = (line.pen == engine::PenStyle::Dashed ? DashedReach * pen : pen) + Margin;
    return {int64_t(std::min(line.y0, line.y1)) - reach, int64_t(std::max(line.y0, line.y1)) + reach};
}

RowSpan reachOf(const engine::FillPolygon& polygon) {
    if (polygon.points.empty()) return {1, 0};
    auto [low, high] =
        std::minmax_element(polygon.points.begin(), polygon.points.end(),
                            [](const engine::PixelPoint& a, const engine::PixelPoint& b) { return a.y < b.y; });
    return {int64_t(low->y) - Margin, int64_t(high->y) + Margin};
}

// A path reaches the rows of its points (a curve lies within its control
// points) and, stroked, half its width beyond them, times the miter limit
// for mitred joins (square caps reach as far as a join of 1.5).
RowSpan reachOf(const engine::PaintedPath& path) {
    if (path.shape.points.empty()) return {1, 0};
    auto [low, high] =
        std::minmax_element(path.shape.points.begin(), path.shape.points.end(),
                            [](const engine::ExactPoint& a, const engine::ExactPoint& b) { return a.y < b.y; });
    double reach = Margin;
    if (path.stroke) {
        double spread = path.stroke->join == engine::LineJoin::Miter ? std::max(path.stroke->miterLimit, 1.5) : 1.5;
        reach += std::max(path.stroke->width, 1.0) / 2 * spread;
    }
    double limit = double(std::numeric_limits<int32_t>::max());
    return {int64_t(std::clamp(std::floor(low->y - reach), -limit, limit)),
            int64_t(std::clamp(std::ceil(high->y + reach), -limit, limit))};
}

RowSpan reachOf(const engine::ImageBlock& image) {
    return {int64_t(image.y) - Margin, int64_t(image.y) + std::max(image.destHeight, 0) + Margin};
}

// Painted text may turn any way: it is taken to reach every row.
RowSpan reachOf(const engine::TextRun& run) { return RotatedTextPainter::mayPaint(run) ? WholePage : RowSpan{1, 0}; }

RowSpan reachOf(const engine::ClipChange&) { return {1, 0}; }
RowSpan reachOf(const engine::LayerChange&) { return {1, 0}; }

}  // namespace

std::vector<char> rowsPaintingMayReach(const engine::PageContent& page, int32_t scale) {
    int64_t height = std::max(page.height, 0);
    // Where spans start (+1) and end (-1), summed down the page.
    std::vector<int32_t> edges(size_t(height) + 1, 0);
    for (const engine::PageElement& element : page.elements) {
        RowSpan span = std::visit([](const auto& e) { return reachOf(e); }, element);
        int64_t top = std::max<int64_t>(span.top, 0);
        int64_t bottom = std::min(span.bottom, height - 1);
        if (top > bottom) continue;
        ++edges[size_t(top)];
        --edges[size_t(bottom) + 1];
    }
    const size_t repeat = size_t(std::max(scale, 1));
    std::vector<char> rows(size_t(height) * repeat, 0);
    int32_t open = 0;
    for (size_t y = 0; y < size_t(height); ++y) {
        open += edges[y];
        std::fill_n(rows.begin() + ptrdiff_t(y * repeat), repeat, char(open > 0));
    }
    return rows;
}

}  // namespace folivex::html
