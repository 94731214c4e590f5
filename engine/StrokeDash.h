// The dash pattern of the stroke a graphics state draws, in page pixels.
#pragma once

#include "engine/PageContent.h"

#include <memory>

class GfxState;

namespace folivex::engine {

// Entries of a pattern taken as it is; longer ones are drawn as plain dashes.
constexpr size_t MostDashEntries = 32;
// A pattern shorter than this many pixels in all would cut a stroke into
// dashes too small to see (and too many to draw): plain dashes instead.
constexpr double ShortestDashPeriod = 1.0;

// None when the stroke is solid or its pattern cannot be drawn as given
// (negative or non-finite lengths, too many entries, too short in all).
std::shared_ptr<const DashPattern> strokeDashPattern(GfxState& state);

}  // namespace folivex::engine
