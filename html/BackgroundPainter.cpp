#include "html/BackgroundPainter.h"

#include "html/DrawableGeometry.h"
#include "html/ImagePainter.h"
#include "html/LayerPainter.h"
#include "html/PaintedRows.h"
#include "html/PathPainter.h"
#include "html/RotatedTextPainter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <variant>
#include <vector>

namespace folivex::html {

namespace {

// Pens wider than this are drawn this wide: wider ones cover any page.
constexpr int32_t WidestPen = 1 << 16;
// Strokes gathered into one path before it is drawn.
constexpr size_t LargestStrokeBatch = 4096;

struct Pen {
    int32_t width = 1;
    engine::ColorWord color = 0;
    bool dashed = false;
    // The stroke's own pattern, when it has one the painter can follow.
    const engine::DashPattern* dash = nullptr;
    uint8_t alpha = 255;
    bool operator==(const Pen&) const = default;
};

class ElementPainter {
public:
    ElementPainter(cairo_t* context, int32_t width, int32_t height)
        : context_(context), width_(width), height_(height), text_(context), layers_(context) {
        // Shapes are drawn as the page's own pixel grid has them: hard
        // edges, no partial coverage.
        cairo_set_antialias(context_, CAIRO_ANTIALIAS_NONE);
        cairo_set_line_cap(context_, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(context_, CAIRO_LINE_JOIN_MITER);
    }

    void paint(const engine::PageElement& element) {
        if (const auto* line = std::get_if<engine::LineSegment>(&element)) {
            strokeLine(*line);
            return;
        }
        drawPendingStrokes();
        if (const auto* clip = std::get_if<engine::ClipChange>(&element)) {
            applyClip(*clip);
            clip_ = clip;
        } else if (const auto* layer = std::get_if<engine::LayerChange>(&element)) {
            layers_.apply(*layer);
            // A layer laid down brings back the clip of its opening.
            appliedClipPath_ = nullptr;
            if (clip_) applyClip(*clip_);
        } else if (layers_.dropping()) {
            return;
        } else if (const auto* path = std::get_if<engine::PaintedPath>(&element)) {
            paintPath(context_, *path);
        } else if (const auto* polygon = std::get_if<engine::FillPolygon>(&element)) {
            fillPolygon(*polygon);
        } else if (const auto* image = std::get_if<engine::ImageBlock>(&element)) {
            paintImageBlock(context_, *image);
        } else if (const auto* text = std::get_if<engine::TextRun>(&element)) {
            text_.paint(*text);
        }
    }

    // Draws what is still pending; call once after the last element.
    void finish() {
        drawPendingStrokes();
        layers_.finish();
    }

private:
    void applyClip(const engine::ClipChange& clip) {
        if (clip.path && !clip.unclipped) {
            applyClipPath(*clip.path);
            return;
        }
        appliedClipPath_ = nullptr;
        cairo_reset_clip(context_);
        if (clip.unclipped) return;
        cairo_new_path(context_);
        for (const engine::PixelRect& r : clip.rectangles) addPageRectangle(r);
        cairo_set_fill_rule(context_, CAIRO_FILL_RULE_WINDING);
        cairo_clip(context_);  // an empty path clips everything away
    }

    // A clip that narrows the one in force only adds its own path; any
    // other starts again from the page with every path of its chain.
    void applyClipPath(const engine::ClipPath& path) {
        if (&path == appliedClipPath_) return;
        if (appliedClipPath_ == nullptr || path.within.get() != appliedClipPath_) {
            cairo_reset_clip(context_);
            for (const engine::ClipPath* outer = path.within.get(); outer; outer = outer->within.get()) {
                clipToPath(context_, *outer);
            }
        }
        clipToPath(context_, path);
        appliedClipPath_ = &path;
    }

    // Adds the part of r that lies on the page (all of the page that the
    // clip can concern) to the path.
    void addPageRectangle(const engine::PixelRect& r) {
        int32_t left = std::clamp(r.left, 0, width_);
        int32_t right = std::clamp(r.right, 0, width_);
        int32_t top = std::clamp(r.top, 0, height_);
        int32_t bottom = std::clamp(r.bottom, 0, height_);
        if (left < right && top < bottom) cairo_rectangle(context_, left, top, right - left, bottom - top);
    }

    // Consecutive strokes with the same pen are drawn as one path of
    // separate pieces. With an opaque colour, hard edges and flat ends that
    // covers the pixels the strokes one by one would (up to the rounding of
    // a pixel at a piece's end), at a fraction of the time on pages of many
    // short strokes; solid ones go as their outlines, which spares the
    // general stroker.
    void strokeLine(const engine::LineSegment& line) {
        if (layers_.dropping()) return;
        // Width 0 is the thinnest line the raster shows.
        Pen pen{std::clamp(line.width, 1, WidestPen), line.color, line.pen == engine::PenStyle::Dashed, line.dash.get(),
                line.alpha};
        // An odd width centred on a pixel centre covers whole pixels.
        double offset = pen.width % 2 ? 0.5 : 0.0;
        DrawPoint a{line.x0 + offset, line.y0 + offset};
        DrawPoint b{line.x1 + offset, line.y1 + offset};
        if (line.afterStateChange) drawPendingStrokes();
        if (!drawableSegment(a, b)) return;
        if (pendingPen_ && !(*pendingPen_ == pen)) drawPendingStrokes();
        if (!pendingPen_) startStrokes(pen);
        if (pen.dashed) {
            // The segments of one stroke go on as one line, so that its
            // pattern runs on around corners as the PDF draws it.
            if (!(pen.dash && pathEnd_ && pathEnd_->x == a.x && pathEnd_->y == a.y)) cairo_move_to(context_, a.x, a.y);
            cairo_line_to(context_, b.x, b.y);
            pathEnd_ = b;
        } else {
            addStrokeOutline(a, b, pen.width);
        }
        if (++pendingStrokes_ == LargestStrokeBatch) drawPendingStrokes();
    }

    // The area a solid stroke with flat ends covers: the rectangle along the
    // segment, half the width to either side. Every such rectangle turns
    // the same way, so their union fills under the winding rule.
    void addStrokeOutline(const DrawPoint& a, const DrawPoint& b, int32_t width) {
        double dx = b.x - a.x, dy = b.y - a.y;
        double length = std::hypot(dx, dy);
        if (length == 0) return;  // flat ends on a point cover nothing
        double nx = -dy / length * width / 2, ny = dx / length * width / 2;
        cairo_move_to(context_, a.x + nx, a.y + ny);
        cairo_line_to(context_, b.x + nx, b.y + ny);
        cairo_line_to(context_, b.x - nx, b.y - ny);
        cairo_line_to(context_, a.x - nx, a.y - ny);
        cairo_close_path(context_);
    }

    void startStrokes(const Pen& pen) {
        cairo_set_line_width(context_, pen.width);
        if (pen.dash) {
            const std::vector<double>& lengths = pen.dash->lengths;
            cairo_set_dash(context_, lengths.data(), int(lengths.size()), pen.dash->phase);
            cairo_set_line_cap(context_, cairoCap(pen.dash->cap));
        } else if (pen.dashed) {
            double unit = std::max(pen.width, 2);
            const double dashes[] = {3 * unit, unit};
            cairo_set_dash(context_, dashes, 2, 0);
        }
        setSourceColor(context_, pen.color, pen.alpha);
        cairo_new_path(context_);
        pendingPen_ = pen;
    }

    void drawPendingStrokes() {
        if (!pendingPen_) return;
        if (pendingPen_->dashed) {
            cairo_stroke(context_);
        } else {
            cairo_set_fill_rule(context_, CAIRO_FILL_RULE_WINDING);
            cairo_fill(context_);
        }
        if (pendingPen_->dashed) cairo_set_dash(context_, nullptr, 0, 0);
        cairo_set_line_cap(context_, CAIRO_LINE_CAP_BUTT);
        pendingPen_.reset();
        pathEnd_.reset();
        pendingStrokes_ = 0;
    }

    void fillPolygon(const engine::FillPolygon& polygon) {
        if (polygon.points.empty()) return;
        std::vector<DrawPoint> points = drawablePolygon(polygon.points);
        if (points.empty()) return;
        cairo_new_path(context_);
        cairo_move_to(context_, points[0].x, points[0].y);
        for (size_t i = 1; i < points.size(); ++i) cairo_line_to(context_, points[i].x, points[i].y);
        cairo_close_path(context_);
        cairo_set_fill_rule(context_, polygon.fillRule == engine::FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                                    : CAIRO_FILL_RULE_WINDING);
        setSourceColor(context_, polygon.color, polygon.alpha);
        cairo_fill(context_);
    }

    cairo_t* context_;
    int32_t width_;
    int32_t height_;
    RotatedTextPainter text_;
    LayerPainter layers_;
    const engine::ClipChange* clip_ = nullptr;  // the clip record in force
    // The clip path the context is clipped to, when it is one.
    const engine::ClipPath* appliedClipPath_ = nullptr;
    std::optional<Pen> pendingPen_;  // the pen of the strokes in the path, if any
    size_t pendingStrokes_ = 0;
    std::optional<DrawPoint> pathEnd_;  // where the pending dashed line ends
};

// The scale asked for when the page's raster fits at it, else 1.
int32_t fittingScale(const engine::PageContent& page, int32_t scale) {
    if (scale <= 1) return 1;
    int64_t width = int64_t(page.width) * scale, height = int64_t(page.height) * scale;
    bool fits = width <= INT32_MAX && height <= INT32_MAX && PageRaster::allowsSize(int32_t(width), int32_t(height));
    return fits ? scale : 1;
}

}  // namespace

std::unique_ptr<PageRaster> paintPageBackground(const engine::PageContent& page, engine::ColorWord background,
                                                int32_t scale) {
    uint32_t backgroundPixel = uint32_t(engine::redOf(background)) << 16 | uint32_t(engine::greenOf(background)) << 8 |
                               engine::blueOf(background);
    if (!PageRaster::allowsSize(page.width, page.height)) return nullptr;
    scale = fittingScale(page, scale);
    std::unique_ptr<PageRaster> raster = PageRaster::createForRows(page.width * scale, page.height * scale,
                                                                   backgroundPixel, rowsPaintingMayReach(page, scale));
    if (!raster || raster->isUniform()) return raster;
    // The elements keep their page coordinates; the raster has `scale`
    // pixels to each of them.
    if (scale != 1) cairo_scale(raster->context(), scale, scale);
    ElementPainter painter(raster->context(), page.width, page.height);
    for (const engine::PageElement& element : page.elements) painter.paint(element);
    painter.finish();
    return raster;
}

}  // namespace folivex::html
