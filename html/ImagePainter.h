// Paints one Image element onto the page: the bitmap is drawn through its
// transform, filtered as a PDF renderer filters it (smoothly, except where
// an enlarged bitmap shows its pixels as squares), and laid over the page
// with its opacity and that of its pixels.
#pragma once

#include "engine/PageContent.h"

#include <cairo.h>

namespace folivex::html {

// Draws under the context's current clip. Bitmaps without area, with rows
// narrower than their width or fewer pixels than their size needs, and
// transforms that are not finite or squeeze the bitmap flat, draw nothing.
void paintImageBlock(cairo_t* context, const engine::ImageBlock& image);

}  // namespace folivex::html
