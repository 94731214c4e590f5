// Paints everything of a page that its HTML text does not carry (strokes,
// filled polygons, images and text off the horizontal) onto a raster of
// the page's size, or a whole multiple of it, filled with the page's
// background colour.
#pragma once

#include "engine/PageContent.h"
#include "html/PageRaster.h"

#include <memory>

namespace folivex::html {

// Replays the page's elements in order under their clip regions, at `scale`
// raster pixels along each side of a page pixel; a page too large for a
// raster at that scale is painted at 1. No raster when the page has no
// area or the raster cannot be made (see PageRaster).
std::unique_ptr<PageRaster> paintPageBackground(const engine::PageContent& page, engine::ColorWord background,
                                                int32_t scale = 1);

}  // namespace folivex::html
