// Paints one Image element onto the page: the bitmap is stretched to its
// destination rectangle taking the nearest source pixel, and laid over the
// page with its opacity (pure white pixels leave the page as it is, unless
// the bitmap carries an opacity per pixel).
#pragma once

#include "engine/PageContent.h"

#include <cairo.h>

namespace folivex::html {

// Draws under the context's current clip. Bitmaps without area, with rows
// narrower than their width or fewer pixels than their size needs, and
// destination rectangles without area, draw nothing.
void paintImageBlock(cairo_t* context, const engine::ImageBlock& image);

}  // namespace folivex::html
