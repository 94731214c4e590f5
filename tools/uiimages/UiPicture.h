// One picture of the desktop program: its file name (without ".png"), its
// size in pixels and the function that draws it on a transparent surface of
// that size. Pictures marked `doubled` are also written at twice the size as
// "<name>@2x.png", which Qt picks on screens with a device pixel ratio of 2.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace folivex::tools {

struct UiPicture {
    std::string name;
    int width;
    int height;
    // Draws in the picture's own units (width x height); the caller scales.
    void (*draw)(cairo_t* cr);
    bool doubled;
};

// The six 32 x 32 buttons of the file pane.
std::vector<UiPicture> buttonPictures();
// The three 16 x 16 frame-structure pictures of the option tree and the
// tip's light bulb.
std::vector<UiPicture> optionPictures();
// The splash image and the about box banner.
std::vector<UiPicture> productPictures();

// The application icon, drawn for a square of `size` pixels: edges sit on
// whole pixels at every size, and the small sizes leave out detail.
void drawApplicationIcon(cairo_t* cr, int size);

}  // namespace folivex::tools
