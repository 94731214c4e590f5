/*
 * Reads a stroke's look from a graphics state, turning the PDF's cap and join numbers into enums
 * and measuring the width in pixels. The dashes come from strokeDashPattern, which calls back
 * lineCapOf for its caps.
 */
#include "engine/StrokeStyleOf.h"

#include "engine/StrokeDash.h"

#include <poppler/GfxState.h>

#include <algorithm>
#include <cmath>

namespace folivex::engine {

namespace {

// The PDF's line join numbers: 0 miter, 1 round, 2 bevel.
LineJoin lineJoinOf(const GfxState& state) {
    switch (state.getLineJoin()) {
    case 1: return LineJoin::Round;
    case 2: return LineJoin::Bevel;
    default: return LineJoin::Miter;
    }
}

bool allDashesZero(const std::vector<double>& lengths) {
    return !lengths.empty() && std::all_of(lengths.begin(), lengths.end(), [](double v) { return v == 0; });
}

}  // namespace

// The PDF's line cap numbers: 0 butt, 1 round, 2 projecting square.
LineCap lineCapOf(const GfxState& state) {
    switch (state.getLineCap()) {
    case 1: return LineCap::Round;
    case 2: return LineCap::Square;
    default: return LineCap::Butt;
    }
}

std::optional<StrokeStyle> strokeStyleOf(GfxState& state, double widest) {
    double phase = 0;
    // Has to be asked before strokeDashPattern, which answers null for an all-zero array just as
    // for an empty one, so the undrawn stroke would come out solid.
    if (allDashesZero(state.getLineDash(&phase))) return std::nullopt;
    StrokeStyle style;
    style.width = std::clamp(state.getTransformedLineWidth(), 0.0, widest);
    style.cap = lineCapOf(state);
    style.join = lineJoinOf(state);
    double limit = state.getMiterLimit();
    // Clamping leaves NaN as it is, so a limit that is not finite becomes 10, the PDF's initial
    // value.
    style.miterLimit = std::isfinite(limit) ? std::clamp(limit, SmallestMiterLimit, LargestMiterLimit) : 10;
    style.dash = strokeDashPattern(state);
    return style;
}

}  // namespace folivex::engine
