/*
 * Draws a page's path records with cairo and narrows the clip to its clip paths. Fills and clips
 * build their outline in addArea, strokes in addLines. Both hand cairo the exact curves while the
 * shape's points lie inside the drawable box, and otherwise flattened pieces cut to it. Line style
 * and fill rule are set after the path is built, since cairo reads them when it strokes, fills or
 * clips. paintPath leaves the context's settings as it found them; clipToPath leaves the narrower
 * clip behind for later drawing.
 */
#include "html/PathPainter.h"

#include "engine/PathFlattening.h"
#include "html/DrawableGeometry.h"
#include "html/StrokeAdjustment.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace folivex::html {

namespace {

// Paths that reach beyond the drawable box are cut to it as point lists,
// their curves within this distance of the PDF's.
constexpr double FlatteningTolerance = 0.1;
constexpr int MostCurvePieces = 256;
// A stroke of width 0 is drawn this wide, the thinnest line a raster shows.
constexpr double ThinnestLine = 1;

cairo_line_join_t cairoJoin(engine::LineJoin join) {
    switch (join) {
    case engine::LineJoin::Round: return CAIRO_LINE_JOIN_ROUND;
    case engine::LineJoin::Bevel: return CAIRO_LINE_JOIN_BEVEL;
    case engine::LineJoin::Miter: break;
    }
    // Miter is handled outside the switch, so a value that matches no case still gets a valid
    // cairo join.
    return CAIRO_LINE_JOIN_MITER;
}

cairo_fill_rule_t cairoFillRule(engine::FillRule rule) {
    return rule == engine::FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING;
}

// The path as the PDF gives it.
void addExactShape(cairo_t* context, const engine::PathShape& shape) {
    const engine::ExactPoint* p = shape.points.data();
    const engine::ExactPoint* end = p + shape.points.size();
    for (engine::PathVerb verb : shape.verbs) {
        switch (verb) {
        case engine::PathVerb::Move:
            // Each drawing verb first checks that its points are still there: when the list runs
            // short, the walk stops and the segments already added remain the path.
            if (end - p < 1) return;
            cairo_move_to(context, p[0].x, p[0].y);
            p += 1;
            break;
        case engine::PathVerb::Line:
            if (end - p < 1) return;
            cairo_line_to(context, p[0].x, p[0].y);
            p += 1;
            break;
        case engine::PathVerb::Curve:
            if (end - p < 3) return;
            cairo_curve_to(context, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
            p += 3;
            break;
        // Close takes no point from the list; cairo moves the current point back to the subpath's
        // start, where a following line would begin.
        case engine::PathVerb::Close: cairo_close_path(context); break;
        }
    }
}

void addPolyline(cairo_t* context, const std::vector<DrawPoint>& points, bool closed) {
    if (points.empty()) return;
    cairo_move_to(context, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(context, points[i].x, points[i].y);
    if (closed) cairo_close_path(context);
}

// A filled area beyond the box: each subpath cut to it as a polygon.
void addCutArea(cairo_t* context, const engine::PathShape& shape) {
    for (engine::FlatSubpath& subpath : engine::flattenedSubpaths(shape, FlatteningTolerance, MostCurvePieces)) {
        std::vector<DrawPoint> points(subpath.points.size());
        std::transform(subpath.points.begin(), subpath.points.end(), points.begin(), [](const engine::ExactPoint& p) {
            return DrawPoint{p.x, p.y};
        });
        addPolyline(context, drawablePolygon(std::move(points)), true);
    }
}

// A stroked line beyond the box: each piece cut to it on its own (the
// joins of the pieces cut are lost, far off the page).
void addCutLines(cairo_t* context, const engine::PathShape& shape) {
    for (engine::FlatSubpath& subpath : engine::flattenedSubpaths(shape, FlatteningTolerance, MostCurvePieces)) {
        // The segments are drawn singly, so the closing edge has to be one of them: a closed A, B,
        // C becomes A, B, C, A and gives three segments.
        if (subpath.closed && subpath.points.size() > 1) subpath.points.push_back(subpath.points.front());
        for (size_t i = 1; i < subpath.points.size(); ++i) {
            DrawPoint a{subpath.points[i - 1].x, subpath.points[i - 1].y};
            DrawPoint b{subpath.points[i].x, subpath.points[i].y};
            if (drawableSegment(a, b)) addPolyline(context, {a, b}, false);
        }
    }
}

void addArea(cairo_t* context, const engine::PathShape& shape) {
    cairo_new_path(context);
    // The box test comes first, so adjustedRectangle is tried only on shapes inside the box;
    // without a result from it the shape goes out unchanged.
    if (!insideDrawableBox(shape.points)) addCutArea(context, shape);
    else if (std::optional<engine::PathShape> box = adjustedRectangle(shape)) addExactShape(context, *box);
    else addExactShape(context, shape);
}

void addLines(cairo_t* context, const engine::PathShape& shape) {
    if (insideDrawableBox(shape.points)) addExactShape(context, shape);
    else addCutLines(context, shape);
}

void setStroke(cairo_t* context, const engine::StrokeStyle& style, double width) {
    cairo_set_line_width(context, width);
    cairo_set_line_cap(context, cairoCap(style.cap));
    cairo_set_line_join(context, cairoJoin(style.join));
    cairo_set_miter_limit(context, style.miterLimit);
    if (style.dash) {
        const std::vector<double>& lengths = style.dash->lengths;
        cairo_set_dash(context, lengths.data(), int(lengths.size()), style.dash->phase);
    } else {
        // The stroke starts from a copy of the caller's state, which may hold a dash; zero lengths
        // turn dashing off for a solid line.
        cairo_set_dash(context, nullptr, 0, 0);
    }
}

}  // namespace

cairo_line_cap_t cairoCap(engine::LineCap cap) {
    switch (cap) {
    case engine::LineCap::Round: return CAIRO_LINE_CAP_ROUND;
    case engine::LineCap::Square: return CAIRO_LINE_CAP_SQUARE;
    case engine::LineCap::Butt: break;
    }
    return CAIRO_LINE_CAP_BUTT;
}

void setSourceColor(cairo_t* context, engine::ColorWord color, uint8_t alpha) {
    cairo_set_source_rgba(context, engine::redOf(color) / 255.0, engine::greenOf(color) / 255.0,
                          engine::blueOf(color) / 255.0, alpha / 255.0);
}

void paintPath(cairo_t* context, const engine::PaintedPath& path) {
    cairo_save(context);
    cairo_set_antialias(context, CAIRO_ANTIALIAS_DEFAULT);
    setSourceColor(context, path.color, path.alpha);
    // cairo_save does not set the current path aside, and addLines, unlike addArea, does not clear
    // it, so leftovers would be stroked too.
    cairo_new_path(context);
    if (path.stroke) {
        double width = path.stroke->width > 0 ? path.stroke->width : ThinnestLine;
        // An adjusted shape comes with its own width, so setStroke waits until this choice is
        // made; a width of 0 enters it as 1.
        if (std::optional<AdjustedStroke> adjusted = adjustedGridStroke(path.shape, width)) {
            addLines(context, adjusted->shape);
            width = adjusted->width;
        } else {
            addLines(context, path.shape);
        }
        setStroke(context, *path.stroke, width);
        cairo_stroke(context);
    } else {
        addArea(context, path.shape);
        cairo_set_fill_rule(context, cairoFillRule(path.fillRule));
        cairo_fill(context);
    }
    cairo_restore(context);
}

void clipToPath(cairo_t* context, const engine::ClipPath& clip) {
    // cairo_save and cairo_restore cannot guard the setting here, as restoring would also undo the
    // new clip; the old antialias mode is put back by hand.
    cairo_antialias_t before = cairo_get_antialias(context);
    cairo_set_antialias(context, CAIRO_ANTIALIAS_DEFAULT);
    addArea(context, clip.shape);
    cairo_set_fill_rule(context, cairoFillRule(clip.fillRule));
    cairo_clip(context);  // an empty path clips everything away
    cairo_set_antialias(context, before);
}

}  // namespace folivex::html
