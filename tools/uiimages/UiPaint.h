// Colours and shapes the desktop program's pictures add to those of the
// reader's navigation pictures (navimages/PaintKit.h), so that both sets
// look like one family.
#pragma once

#include "navimages/PaintKit.h"

#include <cairo.h>

namespace folivex::tools {

constexpr Rgb band{207 / 255.0, 234 / 255.0, 254 / 255.0};  // the window's background
constexpr Rgb accentDark{0x0D / 255.0, 0x47 / 255.0, 0xA1 / 255.0};
constexpr Rgb folderLight{0xFA / 255.0, 0xD4 / 255.0, 0x80 / 255.0};
constexpr Rgb alarm{0xE5 / 255.0, 0x39 / 255.0, 0x35 / 255.0};
constexpr Rgb alarmLight{0xEF / 255.0, 0x75 / 255.0, 0x70 / 255.0};
constexpr Rgb alarmEdge{0x9A / 255.0, 0x1B / 255.0, 0x1B / 255.0};
constexpr Rgb go{0x43 / 255.0, 0xA0 / 255.0, 0x47 / 255.0};
constexpr Rgb goLight{0x9C / 255.0, 0xD8 / 255.0, 0x9E / 255.0};
constexpr Rgb goEdge{0x1B / 255.0, 0x5E / 255.0, 0x20 / 255.0};
constexpr Rgb metal{0xB0 / 255.0, 0xBE / 255.0, 0xC5 / 255.0};
constexpr Rgb metalLight{0xEC / 255.0, 0xEF / 255.0, 0xF1 / 255.0};
constexpr Rgb metalDark{0x60 / 255.0, 0x7D / 255.0, 0x8B / 255.0};
constexpr Rgb glow{0xFF / 255.0, 0xF5 / 255.0, 0x9D / 255.0};
constexpr Rgb amber{0xFF / 255.0, 0xB3 / 255.0, 0x00 / 255.0};
constexpr Rgb amberEdge{0xB0 / 255.0, 0x70 / 255.0, 0x00 / 255.0};

// A radial shade from `light` near the top left of a circle to `dark` at
// its rim, set as the source.
inline void setRoundShade(cairo_t* cr, double cx, double cy, double r, Rgb light, Rgb dark) {
    cairo_pattern_t* shade = cairo_pattern_create_radial(cx - r / 3, cy - r / 3, r / 8, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(shade, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, shade);
    cairo_pattern_destroy(shade);  // the context keeps its own reference
}

inline void setVerticalShade(cairo_t* cr, double top, double bottom, Rgb upper, Rgb lower) {
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(shade, 0, upper.r, upper.g, upper.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, lower.r, lower.g, lower.b);
    cairo_set_source(cr, shade);
    cairo_pattern_destroy(shade);
}

inline void roundedRectangle(cairo_t* cr, double x, double y, double w, double h, double radius) {
    if (radius <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    constexpr double quarter = 1.5707963267948966;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -quarter, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, quarter);
    cairo_arc(cr, x + radius, y + h - radius, radius, quarter, 2 * quarter);
    cairo_arc(cr, x + radius, y + radius, radius, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

}  // namespace folivex::tools
