// The file pane's six buttons, 32 x 32: open file, open directory, remove
// selected, clear all selected, start and stop convert.
#include "uiimages/UiPaint.h"
#include "uiimages/UiPicture.h"

#include <cmath>

namespace folivex::tools {

namespace {

// Paints the 32-unit buttons in layers, back to front, mostly as a filled shape followed by its
// outline and a thin highlight. The two folder buttons share a back panel, and the start and stop
// buttons share a round base. The table marks every button for a second file at twice the size, so
// the coordinates are units of the picture rather than final pixels.
constexpr int size = 32;

// `top` is the height of the tab; the rest of the upper edge lies 2.5 lower. With 7.5 the panel's
// edge is at 10, with 5.5 at 8.
void folderBack(cairo_t* cr, double top) {
    cairo_move_to(cr, 2.5, 28.5);
    cairo_line_to(cr, 2.5, top);
    cairo_line_to(cr, 10.5, top);
    cairo_line_to(cr, 13, top + 2.5);
    cairo_line_to(cr, 27.5, top + 2.5);
    cairo_line_to(cr, 27.5, 28.5);
    cairo_close_path(cr);
    fillWith(cr, folderShade);
    strokeWith(cr, folderEdge, 1);
}

void document(cairo_t* cr) {
    foldedSheet(cr, 9.5, 2.5, 15, 19, 5);
    fillWith(cr, paper);
    strokeWith(cr, ink, 1);
    for (double y : {9.5, 12.5, 15.5}) line(cr, 12, y, 22, y);
    strokeWith(cr, accent, 1);
}

// The document sits between the back and the flap, so the order matters: the flap starts at y =
// 16.5 and hides the sheet's lower part, which reaches 21.5. The last text line, at 15.5, stays
// visible.
void openFile(cairo_t* cr) {
    folderBack(cr, 7.5);
    document(cr);
    cairo_move_to(cr, 2.5, 28.5);
    cairo_line_to(cr, 7.5, 16.5);
    cairo_line_to(cr, 30.5, 16.5);
    cairo_line_to(cr, 25.5, 28.5);
    cairo_close_path(cr);
    fillWith(cr, folderFill);
    strokeWith(cr, folderEdge, 1);
    line(cr, 8.3, 17.5, 29, 17.5);
    strokeWith(cr, folderLight, 1);
}

void openDirectory(cairo_t* cr) {
    folderBack(cr, 5.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // This front covers the back panel from 10.5 down, leaving only the tab and a narrow strip
    // above it.
    cairo_rectangle(cr, 2.5, 10.5, 25, 18);
    fillWith(cr, folderFill);
    strokeWith(cr, folderEdge, 1);
    line(cr, 3.5, 11.5, 26.5, 11.5);
    strokeWith(cr, folderLight, 1);
    line(cr, 3.5, 27.5, 26.5, 27.5);
    strokeWith(cr, folderShade, 1);
}

void removeSelected(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    line(cr, 8, 8, 24, 24);
    line(cr, 24, 8, 8, 24);
    // The same cross is stroked 7 wide and then 5 wide, which leaves a dark rim of (7 - 5) / 2 = 1
    // unit all round.
    strokeWith(cr, alarmEdge, 7);
    line(cr, 8, 8, 24, 24);
    line(cr, 24, 8, 8, 24);
    strokeWith(cr, alarm, 5);
    line(cr, 8.3, 7.6, 15.5, 14.8);
    line(cr, 23.6, 7.7, 16.5, 14.8);
    strokeWith(cr, alarmLight, 1.2);
}

// A waste bin with a lid, ribs and the recycling arrow on its side.
void clearAllSelected(cairo_t* cr) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 7.5, 10.5);
    cairo_line_to(cr, 24.5, 10.5);
    cairo_line_to(cr, 22.5, 29.5);
    cairo_line_to(cr, 9.5, 29.5);
    cairo_close_path(cr);
    setVerticalShade(cr, 10, 30, metalLight, metal);
    cairo_fill_preserve(cr);
    strokeWith(cr, metalDark, 1);
    // The handle is only outlined, so its inside stays transparent; its lower edge at 6.5 meets
    // the top of the lid.
    cairo_rectangle(cr, 12.5, 3.5, 7, 3);
    strokeWith(cr, metalDark, 1);
    cairo_rectangle(cr, 5.5, 6.5, 21, 4);
    setVerticalShade(cr, 6, 11, metalLight, metal);
    cairo_fill_preserve(cr);
    strokeWith(cr, metalDark, 1);
    // the recycling arrow: three quarters of a circle and its head
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // Angles grow clockwise on screen. The arc starts 0.5 radians after the top and stops 0.2
    // before it, leaving a gap of 0.7 radians where the head goes.
    cairo_arc(cr, 16, 20, 4.5, -0.5 * M_PI + 0.5, 1.5 * M_PI - 0.2);
    strokeWith(cr, go, 2.2);
    triangle(cr, 14.2, 12.6, 18.8, 15.2, 14.4, 18.2);
    setColor(cr, go);
    cairo_fill(cr);
}

void roundButton(cairo_t* cr, Rgb light, Rgb dark, Rgb edge) {
    cairo_arc(cr, 16, 16, 13.5, 0, 2 * M_PI);
    // The shade's radius of 14 reaches the outer edge of the rim: 13.5 plus half the 1-unit pen.
    setRoundShade(cr, 16, 16, 14, light, dark);
    cairo_fill_preserve(cr);
    strokeWith(cr, edge, 1);
    // From 198 to 288 degrees the highlight follows the upper left, the side where setRoundShade
    // places its light colour.
    cairo_arc(cr, 16, 16, 12.5, M_PI * 1.1, M_PI * 1.6);
    strokeWith(cr, paper, 1);
}

void startConvert(cairo_t* cr) {
    roundButton(cr, goLight, go, goEdge);
    // The triangle spans 12.5 to 23.5, right of centre, but its centre of mass is at x = 16.2, so
    // it looks centred on the button.
    triangle(cr, 12.5, 9, 12.5, 23, 23.5, 16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, paper);
    cairo_fill_preserve(cr);
    // Stroking in the fill colour with round joins softens the corners and grows the triangle by
    // half a unit.
    strokeWith(cr, paper, 1);
}

void stopConvert(cairo_t* cr) {
    roundButton(cr, metalLight, metal, metalDark);
    cairo_arc(cr, 16, 16, 6.5, 0, 2 * M_PI);
    setRoundShade(cr, 16, 16, 6.5, alarmLight, alarm);
    cairo_fill_preserve(cr);
    strokeWith(cr, alarmEdge, 1);
}

}  // namespace

std::vector<UiPicture> buttonPictures() {
    return {
        {"open_file", size, size, openFile, true},
        {"open_directory", size, size, openDirectory, true},
        {"remove_selected", size, size, removeSelected, true},
        {"clear_all_selected", size, size, clearAllSelected, true},
        {"start_convert", size, size, startConvert, true},
        {"stop_convert", size, size, stopConvert, true},
    };
}

}  // namespace folivex::tools
