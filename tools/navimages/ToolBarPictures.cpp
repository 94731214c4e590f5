// The navigation bar's buttons (20 x 20) and the page index's page pictures.
#include "navimages/PaintKit.h"
#include "navimages/Picture.h"

#include <cmath>

namespace folivex::tools {

namespace {

// Builds a table in which each row pairs a name and a size with a routine that paints the shape in
// picture pixels, y pointing down. Shapes with two states or directions share one routine, and
// small lambdas in the table fix its colour, flag or mirroring. The routines share no data, but
// some leave line caps, joins or the transform changed in the cairo context, so each picture needs
// a fresh context.
constexpr int button = 20;

// The bar and the triangle are one path, so a single fill colours both. The triangle's tip at x =
// 7.5 stays one pixel clear of the bar, which ends at 6.5.
void firstPage(cairo_t* cr, Rgb color) {
    cairo_rectangle(cr, 4, 4, 2.5, 12);
    triangle(cr, 15.5, 4, 15.5, 16, 7.5, 10);
    setColor(cr, color);
    cairo_fill(cr);
}

void previousPage(cairo_t* cr, Rgb color) {
    triangle(cr, 13.5, 4, 13.5, 16, 5.5, 10);
    setColor(cr, color);
    cairo_fill(cr);
}

// Maps x to 20 - x: the bar that firstPage puts at 4 to 6.5 lands at 13.5 to 16. The translation
// must come before the scale, or the shape would land left of the picture. Save and restore keep
// the flip from reaching later drawing.
void mirrored(cairo_t* cr, void (*draw)(cairo_t*, Rgb), Rgb color) {
    cairo_save(cr);
    cairo_translate(cr, button, 0);
    cairo_scale(cr, -1, 1);
    draw(cr, color);
    cairo_restore(cr);
}

// A curved arrow turning back to the left.
void historyBack(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 15.5, 15);
    cairo_line_to(cr, 15.5, 10);
    // The negative direction takes the half circle over the top, from (15.5, 10) to (5.5, 10).
    // With cairo_arc it would not bulge upwards.
    cairo_arc_negative(cr, 10.5, 10, 5, 0, -M_PI);
    cairo_line_to(cr, 5.5, 11);
    strokeWith(cr, ink, 2);
    triangle(cr, 2, 10, 9, 10, 5.5, 15.5);
    setColor(cr, ink);
    cairo_fill(cr);
}

void magnifier(cairo_t* cr, bool plus) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The handle goes first so that the lens and its ring, drawn next, cover its rounded upper
    // end.
    line(cr, 12.5, 12.5, 17, 17);
    strokeWith(cr, ink, 3);
    cairo_arc(cr, 8.5, 8.5, 5.5, 0, 2 * M_PI);
    fillWith(cr, accentPale);
    strokeWith(cr, ink, 1.8);
    // Butt caps end the bars exactly at 5.5 and 11.5; round caps would lengthen each end by 0.9,
    // half the pen width.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    line(cr, 5.5, 8.5, 11.5, 8.5);
    if (plus) line(cr, 8.5, 5.5, 8.5, 11.5);
    strokeWith(cr, accent, 1.8);
}

void printer(cairo_t* cr) {
    cairo_rectangle(cr, 5.5, 2.5, 9, 5);
    fillWith(cr, paper);
    strokeWith(cr, ink, 1);
    cairo_rectangle(cr, 2.5, 7.5, 15, 7);
    fillWith(cr, {0x5B / 255.0, 0x67 / 255.0, 0x70 / 255.0});
    strokeWith(cr, ink, 1);
    // The front sheet starts at y = 12.5, above the body's lower edge at 14.5, so it must be
    // painted after the body to appear to come out of it.
    cairo_rectangle(cr, 5.5, 12.5, 9, 5);
    fillWith(cr, paper);
    strokeWith(cr, ink, 1);
    line(cr, 7, 14.5, 13, 14.5);
    line(cr, 7, 16.5, 11, 16.5);
    strokeWith(cr, treeLine, 1);
    cairo_rectangle(cr, 14, 9, 2, 1.5);
    setColor(cr, {0x4C / 255.0, 0xAF / 255.0, 0x50 / 255.0});
    cairo_fill(cr);
}

void fullScreen(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // Each corner starts with its own move, so one stroke draws four separate angles. The square
    // caps add half the pen width, one pixel, to each free end: the arm ending at 7.5 reaches 8.5.
    cairo_move_to(cr, 3, 7.5);
    cairo_line_to(cr, 3, 3);
    cairo_line_to(cr, 7.5, 3);
    cairo_move_to(cr, 12.5, 3);
    cairo_line_to(cr, 17, 3);
    cairo_line_to(cr, 17, 7.5);
    cairo_move_to(cr, 17, 12.5);
    cairo_line_to(cr, 17, 17);
    cairo_line_to(cr, 12.5, 17);
    cairo_move_to(cr, 7.5, 17);
    cairo_line_to(cr, 3, 17);
    cairo_line_to(cr, 3, 12.5);
    strokeWith(cr, ink, 2);
    cairo_rectangle(cr, 7, 7, 6, 6);
    setColor(cr, accent);
    cairo_fill(cr);
}

void leftPane(cairo_t* cr, bool shown) {
    cairo_rectangle(cr, 2.5, 3.5, 15, 13);
    fillWith(cr, paper);
    strokeWith(cr, ink, 1);
    if (shown) {
        // The 1-pixel outline centred on 2.5 and 3.5 covers pixels up to x = 3 and y = 4, so the
        // block starts there and fills the frame without touching its edge.
        cairo_rectangle(cr, 3, 4, 5, 12);
        setColor(cr, accent);
        cairo_fill(cr);
    } else {
        line(cr, 8.5, 4, 8.5, 16);
        strokeWith(cr, disabled, 1);
    }
    line(cr, 10, 7.5, 16, 7.5);
    line(cr, 10, 10.5, 16, 10.5);
    line(cr, 10, 13.5, 14, 13.5);
    strokeWith(cr, disabled, 1);
}

void pageIndex(cairo_t* cr) {
    for (double y : {4.0, 9.0, 14.0}) {
        cairo_rectangle(cr, 3, y, 3, 3);
        setColor(cr, accent);
        cairo_fill(cr);
        // The line is centred on the 3-pixel square: for y = 4 the square spans 4 to 7 and the
        // line runs at 5.5.
        line(cr, 8, y + 1.5, 17, y + 1.5);
        strokeWith(cr, ink, 2);
    }
}

void bookmark(cairo_t* cr) {
    cairo_move_to(cr, 5.5, 2.5);
    cairo_line_to(cr, 14.5, 2.5);
    cairo_line_to(cr, 14.5, 17.5);
    // The notch rises 4.5 over a half width of 4.5, which makes both cuts 45 degrees.
    cairo_line_to(cr, 10, 13);
    cairo_line_to(cr, 5.5, 17.5);
    cairo_close_path(cr);
    fillWith(cr, ribbon);
    strokeWith(cr, ribbonEdge, 1);
}

// The current page swaps its colours: the sheet turns accent and the text lines take the paper
// colour, to stay visible on it.
void pageSheet(cairo_t* cr, bool current) {
    foldedSheet(cr, 3.5, 1.5, 10, 13, 3.5);
    fillWith(cr, current ? accent : paper);
    strokeWith(cr, current ? accent : ink, 1);
    for (double y : {6.5, 9.0, 11.5}) line(cr, 5.5, y, 11.5, y);
    strokeWith(cr, current ? paper : disabled, 1);
}

}  // namespace

// The draw member is a plain function pointer, so the lambdas here cannot capture; a variant's
// colour or flag has to be written inside its lambda.
std::vector<Picture> toolBarPictures() {
    return {
        {"pg_lpane1", button, button, [](cairo_t* cr) { leftPane(cr, true); }},
        {"pg_lpane2", button, button, [](cairo_t* cr) { leftPane(cr, false); }},
        {"pg_index", button, button, pageIndex},
        {"pg_bmark", button, button, bookmark},
        {"pg_first", button, button, [](cairo_t* cr) { firstPage(cr, ink); }},
        {"pg_first2", button, button, [](cairo_t* cr) { firstPage(cr, disabled); }},
        {"pg_back", button, button, [](cairo_t* cr) { previousPage(cr, ink); }},
        {"pg_back2", button, button, [](cairo_t* cr) { previousPage(cr, disabled); }},
        {"pg_next", button, button, [](cairo_t* cr) { mirrored(cr, previousPage, ink); }},
        {"pg_next2", button, button, [](cairo_t* cr) { mirrored(cr, previousPage, disabled); }},
        {"pg_end", button, button, [](cairo_t* cr) { mirrored(cr, firstPage, ink); }},
        {"pg_end2", button, button, [](cairo_t* cr) { mirrored(cr, firstPage, disabled); }},
        {"pg_hisback", button, button, historyBack},
        {"pg_hisnext", button, button,
         [](cairo_t* cr) {
             // Repeats the flip of mirrored(), which only accepts routines that take a colour.
             // Nothing restores the transform, because this is the last drawing in the picture.
             cairo_translate(cr, button, 0);
             cairo_scale(cr, -1, 1);
             historyBack(cr);
         }},
        {"pg_zoomout", button, button, [](cairo_t* cr) { magnifier(cr, false); }},
        {"pg_zoomin", button, button, [](cairo_t* cr) { magnifier(cr, true); }},
        {"pg_print", button, button, printer},
        {"pg_fullscr", button, button, fullScreen},
        {"pg_page", 16, 16, [](cairo_t* cr) { pageSheet(cr, false); }},
        {"pg_page2", 16, 16, [](cairo_t* cr) { pageSheet(cr, true); }},
    };
}

}  // namespace folivex::tools
