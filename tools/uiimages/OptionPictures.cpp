// The option tree's three frame-structure pictures (16 x 16; the pane
// interiors stay transparent, where the original pictures had white) and the
// tip of the day's light bulb (64 x 64).
#include "uiimages/UiPaint.h"
#include "uiimages/UiPicture.h"

#include <cmath>

namespace folivex::tools {

namespace {

constexpr int frameSize = 16;
constexpr int bulbSize = 64;

// The browser window: an outline with the navigation bar along its top and
// the page's text lines on the right of the left pane.
void frameSet(cairo_t* cr) {
    cairo_rectangle(cr, 0.5, 1.5, 15, 13);
    strokeWith(cr, ink, 1);
    cairo_rectangle(cr, 1, 2, 14, 3);
    setColor(cr, accent);
    cairo_fill(cr);
    line(cr, 6.5, 5, 6.5, 14);
    strokeWith(cr, ink, 1);
    for (double y : {7.5, 9.5, 11.5}) line(cr, 8, y, 14, y);
    strokeWith(cr, treeLine, 1);
}

// The page index: a square and a line per page, as on the reader's button.
void withPageIndex(cairo_t* cr) {
    frameSet(cr);
    for (double y : {6.0, 8.0, 10.0, 12.0}) {
        cairo_rectangle(cr, 2, y, 1, 1);
        setColor(cr, accent);
        cairo_fill(cr);
        cairo_rectangle(cr, 4, y, 2, 1);
        setColor(cr, ink);
        cairo_fill(cr);
    }
}

// The bookmark tree: the reader's bookmark ribbon.
void withBookmarks(cairo_t* cr) {
    frameSet(cr);
    cairo_move_to(cr, 2, 6);
    cairo_line_to(cr, 5, 6);
    cairo_line_to(cr, 5, 13);
    cairo_line_to(cr, 3.5, 11.3);
    cairo_line_to(cr, 2, 13);
    cairo_close_path(cr);
    setColor(cr, ribbon);
    cairo_fill(cr);
}

// A single page, as the reader's page picture.
void pageOnly(cairo_t* cr) {
    foldedSheet(cr, 3.5, 1.5, 10, 13, 3.5);
    strokeWith(cr, ink, 1);
    for (double y : {6.5, 8.5, 10.5, 12.5}) line(cr, 6, y, 11, y);
    strokeWith(cr, treeLine, 1);
}

void lightBulb(cairo_t* cr) {
    // rays
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double degrees : {-160.0, -125.0, -90.0, -55.0, -20.0}) {
        double a = degrees * M_PI / 180;
        line(cr, 32 + 22 * std::cos(a), 25 + 22 * std::sin(a), 32 + 29 * std::cos(a), 25 + 29 * std::sin(a));
    }
    strokeWith(cr, amber, 2.5);
    // glass: a circle narrowing into the neck
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr, 25, 45);
    cairo_curve_to(cr, 25, 39, 17, 35, 17, 25);
    cairo_arc(cr, 32, 25, 15, M_PI, 2 * M_PI);
    cairo_curve_to(cr, 47, 35, 39, 39, 39, 45);
    cairo_close_path(cr);
    setRoundShade(cr, 32, 27, 18, glow, amber);
    cairo_fill_preserve(cr);
    strokeWith(cr, amberEdge, 1.5);
    // filament
    cairo_move_to(cr, 29, 44);
    cairo_line_to(cr, 28, 31);
    cairo_line_to(cr, 30, 28);
    cairo_line_to(cr, 32, 31);
    cairo_line_to(cr, 34, 28);
    cairo_line_to(cr, 36, 31);
    cairo_line_to(cr, 35, 44);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokeWith(cr, amberEdge, 1.2);
    // highlight on the glass
    cairo_arc(cr, 32, 25, 11, M_PI * 1.15, M_PI * 1.45);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeWith(cr, paper, 2.5);
    // screw base
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_rectangle(cr, 24.5, 45.5, 15, 11);
    setVerticalShade(cr, 45, 57, metalLight, metal);
    cairo_fill_preserve(cr);
    strokeWith(cr, metalDark, 1);
    for (double y : {49.5, 53.0}) line(cr, 25, y, 39, y);
    strokeWith(cr, metalDark, 1);
    cairo_move_to(cr, 28.5, 56.5);
    cairo_line_to(cr, 30, 60.5);
    cairo_line_to(cr, 34, 60.5);
    cairo_line_to(cr, 35.5, 56.5);
    cairo_close_path(cr);
    fillWith(cr, metalDark);
    strokeWith(cr, ink, 1);
}

}  // namespace

std::vector<UiPicture> optionPictures() {
    return {
        {"frames_page_index", frameSize, frameSize, withPageIndex, true},
        {"frames_bookmarks", frameSize, frameSize, withBookmarks, true},
        {"frames_none", frameSize, frameSize, pageOnly, true},
        {"tip_bulb", bulbSize, bulbSize, lightBulb, true},
    };
}

}  // namespace folivex::tools
