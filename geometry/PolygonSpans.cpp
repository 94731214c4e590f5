/*
 * Sweeps a polygon from top to bottom and turns it into boxes of covered pixels. The points first
 * become edges sorted by starting row, and the sweep keeps pointers to the edges that cross the
 * current row. For each step it works out where those edges cross the row's centre line, pairs the
 * crossings into spans under the fill rule, and hands the spans to a collector that joins equal
 * neighbouring rows into one box per span. The steps must run downwards without overlap, and the
 * collector needs a last flush before the boxes are complete.
 */
#include "geometry/PolygonSpans.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace folivex::geometry {

namespace {

// One non-horizontal polygon edge, oriented from its top end to its bottom end.
struct Edge {
    int64_t topX = 0;
    int64_t topY = 0;
    int64_t dx = 0;  // bottom x - top x
    int64_t dy = 0;  // bottom y - top y, > 0
    int32_t firstRow = 0;
    int32_t endRow = 0;  // exclusive
    int direction = 0;   // +1 when the polygon runs downwards along it, -1 upwards
};

struct Crossing {
    int32_t boundary = 0;  // first pixel column whose centre is right of the edge
    int direction = 0;
};

struct Span {
    int32_t left = 0;
    int32_t right = 0;
    bool operator==(const Span&) const = default;
};

int32_t clampCoordinate(int32_t v) { return std::clamp(v, -PolygonCoordinateLimit, PolygonCoordinateLimit); }

// Integer division truncates towards zero, so an inexact quotient with differing signs is one too
// high: -1 / 2 gives 0 and is lowered to -1.
int64_t floorDivide(int64_t num, int64_t den) {
    int64_t q = num / den;
    if ((num % den != 0) && ((num < 0) != (den < 0))) --q;
    return q;
}

int64_t ceilDivide(int64_t num, int64_t den) { return -floorDivide(-num, den); }

// Rows whose pixel centre (row + 0.5) lies in [top, bottom): rows top .. bottom - 1.
std::vector<Edge> buildEdges(std::span<const PixelPoint> points) {
    std::vector<Edge> edges;
    const size_t n = points.size();
    edges.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        PixelPoint a{clampCoordinate(points[i].x), clampCoordinate(points[i].y)};
        // The modulo joins the last point back to the first, so the outline is closed even when
        // the caller does not repeat the first point.
        PixelPoint b{clampCoordinate(points[(i + 1) % n].x), clampCoordinate(points[(i + 1) % n].y)};
        // A horizontal edge crosses no row's centre line, and leaving it out keeps dy above zero
        // for the division in crossingBoundary.
        if (a.y == b.y) continue;
        Edge e;
        e.direction = b.y > a.y ? 1 : -1;
        const PixelPoint& top = a.y < b.y ? a : b;
        const PixelPoint& bottom = a.y < b.y ? b : a;
        e.topX = top.x;
        e.topY = top.y;
        e.dx = int64_t(bottom.x) - top.x;
        e.dy = int64_t(bottom.y) - top.y;
        e.firstRow = top.y;
        e.endRow = bottom.y;
        edges.push_back(e);
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.firstRow < r.firstRow; });
    return edges;
}

// ceil(x - 0.5) where x is the edge's x at the centre line of `row`.
int32_t crossingBoundary(const Edge& e, int32_t row) {
    // Everything is scaled by 2 * dy to stay in whole numbers. For an edge from (0, 0) to (4, 2),
    // row 0 gives 4 * 1 - 2 = 2 over 4, rounded up to 1: the edge is at x = 1 there, so pixel 1 is
    // the first to its right. A centre exactly on the edge rounds to its own pixel.
    int64_t num = 2 * e.topX * e.dy + e.dx * (2 * (int64_t(row) - e.topY) + 1) - e.dy;
    return int32_t(ceilDivide(num, 2 * e.dy));
}

void spansOfRow(const std::vector<const Edge*>& active, int32_t row, FillRule rule, std::vector<Crossing>& crossings,
                std::vector<Span>& spans) {
    crossings.clear();
    for (const Edge* e : active) crossings.push_back({crossingBoundary(*e, row), e->direction});
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& l, const Crossing& r) { return l.boundary < r.boundary; });
    spans.clear();
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
        // Counted before the empty-gap test below, since a crossing that shares its boundary with
        // the next still changes the winding.
        winding += rule == FillRule::EvenOdd ? 1 : crossings[i].direction;
        bool inside = rule == FillRule::EvenOdd ? (winding & 1) != 0 : winding != 0;
        int32_t left = crossings[i].boundary;
        int32_t right = crossings[i + 1].boundary;
        if (!inside || left >= right) continue;
        // Under the winding rule an inner crossing can leave the inside unbroken. Boundaries 2, 5,
        // 8, 9 with directions +1, +1, -1, -1 give one span 2 to 9; even-odd gives 2 to 5 and 8 to
        // 9.
        if (!spans.empty() && spans.back().right == left) {
            spans.back().right = right;
        } else {
            spans.push_back({left, right});
        }
    }
}

class BandCollector {
public:
    explicit BandCollector(std::vector<pixman_box32_t>& boxes) : boxes_(boxes) {}

    // Rows [firstRow, endRow) all have `spans`.
    void add(const std::vector<Span>& spans, int32_t firstRow, int32_t endRow) {
        // Rows extend the open band only when they follow it directly; equal spans after a gap
        // start a new box.
        if (spans == bandSpans_ && bandEnd_ == firstRow && !spans.empty()) {
            bandEnd_ = endRow;
            return;
        }
        flush();
        bandSpans_ = spans;
        bandTop_ = firstRow;
        bandEnd_ = endRow;
    }

    void flush() {
        for (const Span& s : bandSpans_) boxes_.push_back({s.left, bandTop_, s.right, bandEnd_});
        bandSpans_.clear();
    }

private:
    std::vector<pixman_box32_t>& boxes_;
    std::vector<Span> bandSpans_;
    int32_t bandTop_ = 0;
    int32_t bandEnd_ = 0;
};

}  // namespace

std::vector<pixman_box32_t> scanPolygon(std::span<const PixelPoint> points, FillRule rule) {
    std::vector<pixman_box32_t> boxes;
    if (points.size() < 3) return boxes;
    std::vector<Edge> edges = buildEdges(points);
    if (edges.empty()) return boxes;

    BandCollector bands(boxes);
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    std::vector<Span> spans;
    size_t nextEdge = 0;
    int32_t row = edges.front().firstRow;
    while (nextEdge < edges.size() || !active.empty()) {
        // With no edge active, the sweep jumps over the empty rows to the next edge's start.
        if (active.empty()) row = std::max(row, edges[nextEdge].firstRow);
        while (nextEdge < edges.size() && edges[nextEdge].firstRow <= row) active.push_back(&edges[nextEdge++]);
        std::erase_if(active, [row](const Edge* e) { return e->endRow <= row; });
        if (active.empty()) continue;

        // The rows up to the next edge event share their spans when every
        // active edge is vertical; otherwise one row is done at a time.
        int32_t eventRow = std::numeric_limits<int32_t>::max();
        bool allVertical = true;
        for (const Edge* e : active) {
            eventRow = std::min(eventRow, e->endRow);
            allVertical = allVertical && e->dx == 0;
        }
        // An edge that starts lower down also ends the shared rows, because it adds a crossing
        // from there on. Both kinds of event lie below the current row, so each step moves
        // forward.
        if (nextEdge < edges.size()) eventRow = std::min(eventRow, edges[nextEdge].firstRow);
        int32_t endRow = allVertical ? eventRow : row + 1;

        spansOfRow(active, row, rule, crossings, spans);
        bands.add(spans, row, endRow);
        row = endRow;
    }
    bands.flush();
    return boxes;
}

}  // namespace folivex::geometry
