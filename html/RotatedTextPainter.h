// Paints text whose baseline is not horizontal, and outlined text: a run
// that carries the PDF's outline of its glyph as the PDF paints it (fill,
// stroke, colours, alpha); any other run at an angle in its face
// (fontconfig picks the installed face nearest the name), at its angle,
// with the start of its baseline at the run's point.
#pragma once

#include "engine/PageContent.h"

#include <cairo.h>

#include <map>
#include <string>

namespace folivex::html {

class RotatedTextPainter {
public:
    explicit RotatedTextPainter(cairo_t* context);
    ~RotatedTextPainter();
    RotatedTextPainter(const RotatedTextPainter&) = delete;
    RotatedTextPainter& operator=(const RotatedTextPainter&) = delete;

    // Whether paint() may draw the run: when it is not hidden and carries
    // an outline, or its orientation is not 0 and it has text and a size
    // (and no glyph procedure drew it); other runs are left to the page's
    // HTML.
    static bool mayPaint(const engine::TextRun& run);
    // Paints the run if it may.
    void paint(const engine::TextRun& run);

private:
    // A face and the proportions that turn the run's numbers into a font
    // matrix: character cell height and average character width, both per
    // unit of em.
    struct Face {
        cairo_font_face_t* face = nullptr;
        double cellPerEm = 1;
        double averageWidthPerEm = 0;
    };

    void paintOutline(const engine::TextRun& run);
    const Face* faceFor(const std::string& family, bool bold, bool italic);
    static Face makeFace(const std::string& family, bool bold, bool italic);

    cairo_t* context_;
    std::map<std::string, Face> faces_;
};

}  // namespace folivex::html
