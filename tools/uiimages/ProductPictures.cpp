// The splash image (480 x 300) and the about box banner (400 x 96): the
// application icon beside the product name, on the window's colours.
#include "uiimages/UiPaint.h"
#include "uiimages/UiPicture.h"

namespace folivex::tools {

namespace {

// Composes two wide pictures from a shaded background, the application icon and lines of text,
// each layer painted over the one before. Both use the same two helpers, one to place the icon and
// one to set text. Positions are fixed numbers and no text is measured, so a change of font,
// wording or size means checking the layout by eye.
constexpr int splashWidth = 480;
constexpr int splashHeight = 300;
constexpr int bannerWidth = 400;
constexpr int bannerHeight = 96;
constexpr const char* face = "Liberation Sans";

// The icon draws from the origin, so it is moved by the transform; save and restore keep the
// shift, and the caps and joins the icon sets, away from later drawing.
void iconAt(cairo_t* cr, double x, double y, int size) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    drawApplicationIcon(cr, size);
    cairo_restore(cr);
}

// `x` and `baseline` give the left end of the line on which the letters stand, not a top corner.
void text(cairo_t* cr, const char* words, double x, double baseline, double pixels, bool bold, Rgb color) {
    cairo_select_font_face(cr, face, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, pixels);
    cairo_move_to(cr, x, baseline);
    setColor(cr, color);
    cairo_show_text(cr, words);
}

void splash(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, splashWidth, splashHeight);
    setVerticalShade(cr, 0, splashHeight, paper, band);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, splashHeight - 10, splashWidth, 10);
    setColor(cr, accent);
    cairo_fill(cr);
    // The frame comes after the background and the bottom strip, or they would cover the inner
    // half of its pixels. The 0.5 offset keeps the 1-pixel pen inside the picture.
    cairo_rectangle(cr, 0.5, 0.5, splashWidth - 1, splashHeight - 1);
    strokeWith(cr, accentDark, 1);
    iconAt(cr, 36, 70, 128);
    text(cr, "Folivex", 190, 138, 60, true, ink);
    text(cr, "PDF to HTML converter", 193, 172, 20, false, accentDark);
    line(cr, 193, 190.5, 444, 190.5);
    strokeWith(cr, accent, 1);
    text(cr, "Transfolio - Folivex 2.1", 193, 214, 14, false, ink);
}

void aboutBanner(cairo_t* cr) {
    // The shade runs from left to right, which setVerticalShade cannot do, so the pattern is built
    // here. The context holds its own reference, and the one from creation is dropped after the
    // fill.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, bannerWidth, 0);
    cairo_pattern_add_color_stop_rgb(shade, 0, accentDark.r, accentDark.g, accentDark.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, accent.r, accent.g, accent.b);
    cairo_rectangle(cr, 0, 0, bannerWidth, bannerHeight);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    // The disc is centred on (48, 48), as is the 64-unit icon placed at 16: 16 + 64 / 2 = 48.
    cairo_arc(cr, 48, 48, 40, 0, 2 * 3.141592653589793);
    setColor(cr, band);
    cairo_fill(cr);
    iconAt(cr, 16, 16, 64);
    text(cr, "Folivex", 104, 54, 40, true, paper);
    text(cr, "PDF to HTML converter", 106, 78, 15, false, band);
}

}  // namespace

// Only the banner is also written at double size; the splash exists in one size.
std::vector<UiPicture> productPictures() {
    return {
        {"splash", splashWidth, splashHeight, splash, false},
        {"about_banner", bannerWidth, bannerHeight, aboutBanner, true},
    };
}

}  // namespace folivex::tools
