// How the stroke a graphics state draws looks, in page pixels: its width,
// caps, joins, miter limit and dashes as the PDF sets them.
#pragma once

#include "engine/PageContent.h"

#include <optional>

class GfxState;

namespace folivex::engine {

LineCap lineCapOf(const GfxState& state);

// Miter limits are held to this range: below 1 every corner is bevelled
// anyway, and beyond the upper end a miter is no longer seen as one.
constexpr double SmallestMiterLimit = 0;
constexpr double LargestMiterLimit = 1000;

// The state's stroke, its width at most `widest` pixels. None when the
// stroke draws nothing: a dash pattern whose dashes and gaps are all zero,
// which the PDF's renderer leaves undrawn. A pattern that cannot be drawn
// as given (see strokeDashPattern) is drawn solid. The width must be finite.
std::optional<StrokeStyle> strokeStyleOf(GfxState& state, double widest);

}  // namespace folivex::engine
