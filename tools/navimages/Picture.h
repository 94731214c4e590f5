// One navigation picture: its file name (without ".gif"), its size and the
// function that draws it on a transparent cairo image surface.
#pragma once

#include <cairo.h>

#include <vector>

namespace folivex::tools {

struct Picture {
    const char* name;
    int width;
    int height;
    void (*draw)(cairo_t* cr);
};

// The tool bar buttons of the navigation bar and the page index pictures.
std::vector<Picture> toolBarPictures();
// The folder, entry and line pictures of the bookmark tree (16 x 22).
std::vector<Picture> treePictures();

}  // namespace folivex::tools
