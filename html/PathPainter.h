// Paints the PDF's paths as it gives them (PaintedPath records: curves,
// fractional coordinates and stroke widths, caps, joins and dashes) and
// clips to its clip paths, both anti-aliased as the PDF's renderer draws
// them.
#pragma once

#include "engine/PageContent.h"

#include <cairo.h>

namespace folivex::html {

// The cairo forms of a stroke's cap and of a colour with its opacity, for
// every painter of the page.
cairo_line_cap_t cairoCap(engine::LineCap cap);
void setSourceColor(cairo_t* context, engine::ColorWord color, uint8_t alpha = 255);

// Fills or strokes the path with its colour and opacity.
void paintPath(cairo_t* context, const engine::PaintedPath& path);

// Narrows the context's clip to the clip path alone (not the clips it
// narrows in its turn).
void clipToPath(cairo_t* context, const engine::ClipPath& clip);

}  // namespace folivex::html
