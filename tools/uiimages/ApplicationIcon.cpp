// The application icon: a PDF page (white sheet, red title line) behind a
// browser window (blue title bar, "</>" in its body). Every edge is placed
// on whole pixels for the size drawn, and outlines grow with the size, so
// the 16-pixel icon stays crisp and the 256-pixel one is not hairline thin.
#include "uiimages/UiPaint.h"
#include "uiimages/UiPicture.h"

#include <algorithm>
#include <cmath>

namespace folivex::tools {

namespace {

struct Grid {
    int size;
    double lineWidth;

    double at(double fraction) const { return std::round(fraction * size); }
    double half() const { return lineWidth / 2; }
};

Grid gridFor(int size) { return {size, std::max(1.0, std::round(size / 40.0))}; }

void pageSheet(cairo_t* cr, const Grid& g) {
    double x0 = g.at(0.06), y0 = g.at(0.03), x1 = g.at(0.64), y1 = g.at(0.82);
    double fold = g.at(0.18), h = g.half();
    cairo_move_to(cr, x0 + h, y0 + h);
    cairo_line_to(cr, x1 - fold, y0 + h);
    cairo_line_to(cr, x1 - h, y0 + fold);
    cairo_line_to(cr, x1 - h, y1 - h);
    cairo_line_to(cr, x0 + h, y1 - h);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    fillWith(cr, paper);
    strokeWith(cr, ink, g.lineWidth);
    cairo_move_to(cr, x1 - fold, y0 + h);
    cairo_line_to(cr, x1 - fold, y0 + fold);
    cairo_line_to(cr, x1 - h, y0 + fold);
    strokeWith(cr, ink, g.lineWidth);

    // A red title and grey lines of text; the window covers their right ends.
    double left = x0 + std::max(2.0, g.at(0.08));
    double title = std::max(g.lineWidth, g.at(0.06));
    double titleTop = y0 + std::max(2.0, g.at(0.10));
    cairo_rectangle(cr, left, titleTop, x1 - fold - left - g.lineWidth, title);
    setColor(cr, ribbon);
    cairo_fill(cr);
    double step = std::max(2.0, g.at(0.085));
    double right = x1 - std::max(2.0, g.at(0.08));
    for (double y = titleTop + title + step; y + g.lineWidth <= y1 - step; y += step) {
        cairo_rectangle(cr, left, y, right - left, g.lineWidth);
    }
    setColor(cr, g.size <= 24 ? treeLine : disabled);
    cairo_fill(cr);
}

// "</>" at 45 degrees; with an odd pen width every corner sits on a pixel
// centre so that the small sizes stay sharp.
void chevrons(cairo_t* cr, const Grid& g, double x0, double y0, double x1, double y1) {
    double pen = std::max(1.0, std::round(g.size / 16.0));
    auto snap = [pen](double v) { return int(pen) % 2 ? std::floor(v) + 0.5 : std::round(v); };
    double width = x1 - x0;
    double cx = snap((x0 + x1) / 2), cy = snap((y0 + y1) / 2);
    double reach = std::max(2.0, std::round((y1 - y0) * 0.28));
    double gap = std::max(1.0, std::round(width * 0.12));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, cx + side * gap, cy - reach);
        cairo_line_to(cr, cx + side * (gap + reach), cy);
        cairo_line_to(cr, cx + side * gap, cy + reach);
    }
    if (g.size >= 32) {
        double lean = std::round(reach / 3);
        cairo_move_to(cr, cx + lean, cy - reach);
        cairo_line_to(cr, cx - lean, cy + reach);
    }
    strokeWith(cr, accent, pen);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void browserWindow(cairo_t* cr, const Grid& g) {
    double x0 = g.at(0.36), y0 = g.at(0.38), x1 = g.at(0.97), y1 = g.at(0.97);
    double h = g.half();
    double radius = g.size >= 48 ? g.at(0.05) : 0;
    double bar = std::max(2.0, g.at(0.13));
    roundedRectangle(cr, x0 + h, y0 + h, x1 - x0 - g.lineWidth, y1 - y0 - g.lineWidth, radius);
    setColor(cr, accentPale);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, bar + g.lineWidth);
    setColor(cr, accent);
    cairo_fill(cr);
    cairo_restore(cr);
    if (g.size >= 48) {
        double dot = bar / 5;
        for (int i = 0; i < 3; ++i) {
            cairo_arc(cr, x0 + bar * (0.8 + 0.6 * i), y0 + g.lineWidth / 2 + bar / 2, dot, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
        }
        setColor(cr, paper);
        cairo_fill(cr);
    }
    chevrons(cr, g, x0, y0 + bar + g.lineWidth, x1, y1);
    roundedRectangle(cr, x0 + h, y0 + h, x1 - x0 - g.lineWidth, y1 - y0 - g.lineWidth, radius);
    strokeWith(cr, ink, g.lineWidth);
}

}  // namespace

void drawApplicationIcon(cairo_t* cr, int size) {
    Grid grid = gridFor(size);
    pageSheet(cr, grid);
    browserWindow(cr, grid);
}

}  // namespace folivex::tools
