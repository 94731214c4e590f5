// Draws the desktop program's pictures into the folder given on the command
// line (README.md beside this file lists them):
//   folivex-draw-ui-images OUTPUT_FOLDER
#include "platform/FontCaches.h"
#include "uiimages/UiPicture.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using folivex::tools::UiPicture;

// These deleters let unique_ptr hold cairo's reference-counted objects: the destroy call gives up
// one reference, so the early returns below release what they had created.
struct SurfaceDestroyer {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDestroyer {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDestroyer>;
using Context = std::unique_ptr<cairo_t, ContextDestroyer>;

// Draws with `draw` on a transparent surface of width x height pixels,
// scaled by `scale`, and writes it as PNG to `path`.
template <typename Draw>
bool writePng(const std::string& path, int width, int height, double scale, Draw draw) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // cairo reports a failed creation through an error surface rather than a null pointer, so the
    // status is what must be tested.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
    {
        // The block ends the context, and with it the context's reference to the surface, before
        // the pixels are written out.
        Context cr(cairo_create(surface.get()));
        // A doubled 32 x 32 picture arrives here as a 64 x 64 surface with scale 2, so its draw
        // function still works in 32 x 32 units.
        cairo_scale(cr.get(), scale, scale);
        draw(cr.get());
        // An error in a cairo context sticks, so this one test after drawing covers all the calls
        // that `draw` made.
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return false;
    }
    return cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool writePicture(const UiPicture& picture, const std::string& folder) {
    bool written = writePng(folder + picture.name + ".png", picture.width, picture.height, 1, picture.draw);
    if (picture.doubled) {
        // The &= still runs the second write when the first has failed, and keeps the failure in
        // the result.
        written &= writePng(folder + picture.name + "@2x.png", 2 * picture.width, 2 * picture.height, 2, picture.draw);
    }
    return written;
}

bool writeIcons(const std::string& folder) {
    bool written = true;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        std::string path = folder + "folivex-" + std::to_string(size) + ".png";
        // The scale stays 1 because drawApplicationIcon is told the real size and adapts its
        // drawing to it; the lambda only carries the size into the one-argument form writePng
        // calls.
        written &=
            writePng(path, size, size, 1, [size](cairo_t* cr) { folivex::tools::drawApplicationIcon(cr, size); });
    }
    constexpr int svgSize = 256;
    Surface svg(cairo_svg_surface_create((folder + "folivex.svg").c_str(), svgSize, svgSize));
    cairo_svg_surface_set_document_unit(svg.get(), CAIRO_SVG_UNIT_PX);
    {
        Context cr(cairo_create(svg.get()));
        folivex::tools::drawApplicationIcon(cr.get(), svgSize);
        written &= cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
    }
    // Finishing completes the SVG output, so the status read after it also reflects errors met
    // while writing the file.
    cairo_surface_finish(svg.get());
    return written && cairo_surface_status(svg.get()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Returns 0 when all was written, 1 when at least one picture or the icon set failed, and 2 for a
// wrong argument count. A failure is reported and counted, and the remaining pictures are still
// tried.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: folivex-draw-ui-images OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    std::string folder = argv[1];
    if (folder.back() != '/') folder += '/';
    int failures = 0;
    for (const auto& list :
         {folivex::tools::buttonPictures(), folivex::tools::optionPictures(), folivex::tools::productPictures()}) {
        for (const UiPicture& picture : list) {
            if (writePicture(picture, folder)) continue;
            std::fprintf(stderr, "folivex-draw-ui-images: cannot write %s%s.png\n", folder.c_str(),
                         picture.name.c_str());
            ++failures;
        }
    }
    if (!writeIcons(folder)) {
        std::fprintf(stderr, "folivex-draw-ui-images: cannot write the application icon into %s\n", folder.c_str());
        ++failures;
    }
    folivex::platform::releaseFontCaches();  // so that a sanitized build's leak check sees only real leaks
    return failures == 0 ? 0 : 1;
}
