// The bookmark tree's pictures, all 16 x 22: folders, entries and the lines
// and boxes that join them.
#include "navimages/PaintKit.h"
#include "navimages/Picture.h"

namespace folivex::tools {

namespace {

// Paints tree pictures of one common size, so that they can be tiled edge to edge. Joint lines run
// through a shared middle point and out to the picture's borders, which lets them meet the lines
// of the neighbouring tiles. A node is layered from back to front: joint lines, then an optional
// box, then its sign. The table at the end binds each name to one combination.
constexpr int width = 16;
constexpr int height = 22;
// The half values centre a 1-pixel pen on a pixel: the vertical line fills column 7 to 8 and the
// horizontal one row 10 to 11.
constexpr double middleX = 7.5;
constexpr double middleY = 10.5;

enum class Joint { Through, Last };
enum class Box { None, Minus, Plus };

// Through runs the full 22 pixels to carry on into the tile below, while Last stops at 10.5 and
// forms a corner. The branch leaves at the right edge in both cases.
void joinLines(cairo_t* cr, Joint joint) {
    line(cr, middleX, 0, middleX, joint == Joint::Through ? height : middleY);
    line(cr, middleX, middleY, width, middleY);
    strokeWith(cr, treeLine, 1);
}

void node(cairo_t* cr, Joint joint, Box box) {
    joinLines(cr, joint);
    if (box == Box::None) return;
    // The box spans 3.5 to 11.5 by 6.5 to 14.5, centred on the joint. Its fill hides the crossing
    // lines, so it must follow joinLines.
    cairo_rectangle(cr, 3.5, 6.5, 8, 8);
    fillWith(cr, paper);
    strokeWith(cr, treeLine, 1);
    line(cr, 5, middleY, 10, middleY);
    if (box == Box::Plus) line(cr, middleX, 8, middleX, 13);
    strokeWith(cr, ink, 1);
}

void closedFolder(cairo_t* cr) {
    cairo_move_to(cr, 1.5, 6.5);
    cairo_line_to(cr, 6, 6.5);
    cairo_line_to(cr, 7.5, 8);
    cairo_line_to(cr, 14.5, 8);
    cairo_line_to(cr, 14.5, 16.5);
    cairo_line_to(cr, 1.5, 16.5);
    cairo_close_path(cr);
    fillWith(cr, folderFill);
    strokeWith(cr, folderEdge, 1);
    line(cr, 2, 9.5, 14, 9.5);
    strokeWith(cr, folderShade, 1);
}

void openFolder(cairo_t* cr) {
    // The back is left open: cairo's fill closes it with a straight line from (13.5, 10.5) to
    // (1.5, 16.5), but the stroke does not. The front flap, painted next, covers that diagonal.
    cairo_move_to(cr, 1.5, 16.5);
    cairo_line_to(cr, 1.5, 6.5);
    cairo_line_to(cr, 6, 6.5);
    cairo_line_to(cr, 7.5, 8);
    cairo_line_to(cr, 13.5, 8);
    cairo_line_to(cr, 13.5, 10.5);
    fillWith(cr, folderShade);
    strokeWith(cr, folderEdge, 1);
    cairo_move_to(cr, 1.5, 16.5);
    cairo_line_to(cr, 4.5, 10.5);
    cairo_line_to(cr, 15.5, 10.5);
    cairo_line_to(cr, 12.5, 16.5);
    cairo_close_path(cr);
    fillWith(cr, folderFill);
    strokeWith(cr, folderEdge, 1);
}

void bookmarkEntry(cairo_t* cr) {
    foldedSheet(cr, 3.5, 4.5, 9, 12, 3);
    fillWith(cr, paper);
    strokeWith(cr, ink, 1);
    for (double y : {9.5, 11.5, 13.5}) line(cr, 5.5, y, 10.5, y);
    strokeWith(cr, accent, 1);
}

}  // namespace

// In the names, "bm" rows carry a minus box, "bp" rows a plus box, and "last" rows the joint that
// ends here. The blank picture draws nothing and so stays fully transparent.
std::vector<Picture> treePictures() {
    return {
        {"pg_bopen", width, height, openFolder},
        {"pg_bclosed", width, height, closedFolder},
        {"pg_bdoc", width, height, bookmarkEntry},
        {"pg_bmnode", width, height, [](cairo_t* cr) { node(cr, Joint::Through, Box::Minus); }},
        {"pg_bmlastnode", width, height, [](cairo_t* cr) { node(cr, Joint::Last, Box::Minus); }},
        {"pg_bpnode", width, height, [](cairo_t* cr) { node(cr, Joint::Through, Box::Plus); }},
        {"pg_bplastnode", width, height, [](cairo_t* cr) { node(cr, Joint::Last, Box::Plus); }},
        {"pg_bnode", width, height, [](cairo_t* cr) { node(cr, Joint::Through, Box::None); }},
        {"pg_blastnode", width, height, [](cairo_t* cr) { node(cr, Joint::Last, Box::None); }},
        {"pg_bvertline", width, height,
         [](cairo_t* cr) {
             line(cr, middleX, 0, middleX, height);
             strokeWith(cr, treeLine, 1);
         }},
        {"pg_bblank", width, height, [](cairo_t*) {}},
    };
}

}  // namespace folivex::tools
