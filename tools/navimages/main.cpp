// Draws every navigation picture of the reader pages into the folder given
// on the command line: folivex-draw-images OUTPUT_FOLDER
#include "navimages/GifFile.h"
#include "navimages/Picture.h"

#include <cairo.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using folivex::tools::Picture;

// Walks both picture tables, paints each entry on its own image surface and hands the pixels to
// the GIF writer. Surface and context are owned by smart pointers, so the early returns release
// them too. A failed picture is reported and counted without stopping the rest, and the count
// decides the exit code.
struct SurfaceDestroyer {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDestroyer {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

bool drawPicture(const Picture& picture, const std::string& folder) {
    std::unique_ptr<cairo_surface_t, SurfaceDestroyer> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height));
    // cairo reports a failed creation through the status of the surface it returns, never through
    // a null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
    {
        // The inner block ends the context before the pixels are read. Errors stick to a context,
        // so one check after drawing catches a failure in any earlier call.
        std::unique_ptr<cairo_t, ContextDestroyer> cr(cairo_create(surface.get()));
        picture.draw(cr.get());
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return false;
    }
    // cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface.get());
    return folivex::tools::writeTransparentGif(folder + "/" + picture.name + ".gif",
                                               cairo_image_surface_get_data(surface.get()), picture.width,
                                               picture.height, cairo_image_surface_get_stride(surface.get()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: folivex-draw-images OUTPUT_FOLDER\n", stderr);
        // Exit codes: 2 for wrong usage, 1 if at least one picture failed, 0 otherwise.
        return 2;
    }
    std::string folder = argv[1];
    int failures = 0;
    for (const auto& list : {folivex::tools::toolBarPictures(), folivex::tools::treePictures()}) {
        for (const Picture& picture : list) {
            if (drawPicture(picture, folder)) continue;
            std::fprintf(stderr, "folivex-draw-images: cannot write %s/%s.gif\n", folder.c_str(), picture.name);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
