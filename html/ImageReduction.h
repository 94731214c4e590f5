// An upright image drawn smaller than its bitmap, reduced to the page's
// pixels: each page pixel takes the mean of the bitmap pixels under it
// (the box filter a PDF renderer reduces images with, whole bitmap pixels
// to a box). Done here rather than by cairo's filter, which costs several
// times more.
#pragma once

#include "engine/PageContent.h"

#include <cairo.h>

#include <cstdint>

namespace folivex::html {

// The page pixels from (left, top), width x height of them, that the
// bitmap covers through `toBitmap` (page to bitmap, without turn or skew),
// as a premultiplied ARGB32 surface; beyond the bitmap's edges its edge
// pixels go on. Null when the surface cannot be made.
cairo_surface_t* reducedImage(const engine::ImageBlock& image, const cairo_matrix_t& toBitmap, int64_t left,
                              int64_t top, int64_t width, int64_t height);

}  // namespace folivex::html
