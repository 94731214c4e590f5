// Whether a filled path's polygon also gets the one-pixel outline in the
// fill colour that keeps hairline shapes visible on the pixel grid.
#pragma once

#include "engine/PathConversion.h"

namespace folivex::engine {

// False for an upright rectangle at least a pixel wide and tall: it covers
// its pixels by itself, and an outline would widen it by a pixel to the
// right and below (a 1.3-pixel table rule drawn 3 pixels thick). True for
// every other polygon, thin and slanted shapes included.
bool needsFillOutline(const PixelPath& polygon);

}  // namespace folivex::engine
