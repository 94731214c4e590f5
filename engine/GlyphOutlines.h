// The PDF's own outline of a drawn glyph, placed on the page: for text the
// background paints (at an angle, or outlined by a stroke render mode) and
// for text that clips (render modes 4 to 7).
#pragma once

#include "engine/EmbeddedFonts.h"
#include "engine/PageContent.h"
#include "engine/PathConversion.h"

#include <poppler/CharTypes.h>

#include <memory>
#include <optional>
#include <vector>

class GfxState;

namespace folivex::engine {

using ExactContour = std::vector<ExactPoint>;

// The render mode paints the glyph's outline with the stroke (1, 2, 5, 6).
bool strokesText(GfxState* state);
// The render mode adds the glyph to the clip (4 to 7).
bool clipsText(GfxState* state);

// The glyph of `code` from the font's program, drawn with its origin at
// device point (x, y): font units to the em, then the font size, horizontal
// scaling, text matrix and page transform. Curves are flattened. None when
// the program lacks the glyph, cannot read it, or the numbers are not finite.
std::optional<std::vector<ExactContour>> placedGlyphOutline(const EmbeddedFonts::Font& font, GfxState* state,
                                                            CharCode code, double x, double y);

// The contours painted as the state's render mode says: filled with the
// fill colour (the run's), stroked with the stroke colour and the line width.
std::shared_ptr<const GlyphOutline> paintedOutline(std::vector<ExactContour> contours, GfxState* state);

// The contours as whole page pixels, for a clip.
std::vector<PixelPath> pixelContours(const std::vector<ExactContour>& contours);

}  // namespace folivex::engine
