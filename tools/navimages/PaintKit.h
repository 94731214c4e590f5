// Colours and small shape helpers the navigation pictures share.
#pragma once

#include <cairo.h>

namespace folivex::tools {

// Channels run from 0 to 1 as cairo expects, hence the bytes divided by 255 below: 0x15 becomes
// about 0.082.
struct Rgb {
    double r, g, b;
};

constexpr Rgb ink{0x2F / 255.0, 0x3B / 255.0, 0x45 / 255.0};
constexpr Rgb accent{0x15 / 255.0, 0x65 / 255.0, 0xC0 / 255.0};
constexpr Rgb accentPale{0xE3 / 255.0, 0xF2 / 255.0, 0xFD / 255.0};
constexpr Rgb disabled{0xB4 / 255.0, 0xBC / 255.0, 0xC4 / 255.0};
constexpr Rgb paper{1.0, 1.0, 1.0};
constexpr Rgb treeLine{0x8C / 255.0, 0x96 / 255.0, 0xA0 / 255.0};
constexpr Rgb folderFill{0xF4 / 255.0, 0xB9 / 255.0, 0x42 / 255.0};
constexpr Rgb folderShade{0xD8 / 255.0, 0x95 / 255.0, 0x1C / 255.0};
constexpr Rgb folderEdge{0x9A / 255.0, 0x65 / 255.0, 0x0A / 255.0};
constexpr Rgb ribbon{0xD8 / 255.0, 0x43 / 255.0, 0x15 / 255.0};
constexpr Rgb ribbonEdge{0x9E / 255.0, 0x2A / 255.0, 0x07 / 255.0};

inline void setColor(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// Keeps the path, so strokeWith can outline the same shape afterwards. The reverse order would
// leave nothing to fill, because stroking clears the path.
inline void fillWith(cairo_t* cr, Rgb c) {
    setColor(cr, c);
    cairo_fill_preserve(cr);
}

inline void strokeWith(cairo_t* cr, Rgb c, double width) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Only adds to the current path. Several lines can be gathered and painted by one strokeWith,
// which gives them the same colour and width.
inline void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

inline void triangle(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_close_path(cr);
}

// A sheet of paper with its top right corner folded over.
inline void foldedSheet(cairo_t* cr, double x, double y, double w, double h, double fold) {
    // The path cuts the corner diagonally: at the origin with w 10 and fold 3, it runs from (7, 0)
    // to (10, 3). The flap itself is not part of it.
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w - fold, y);
    cairo_line_to(cr, x + w, y + fold);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
}

}  // namespace folivex::tools
