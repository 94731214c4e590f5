/*
 * Turns the dash array of a graphics state into a DashPattern in pixels, or gives null, which
 * strokeStyleOf stores as a stroke without dashes.
 */
#include "engine/StrokeDash.h"

#include "engine/StrokeStyleOf.h"

#include <poppler/GfxState.h>

#include <cmath>

namespace folivex::engine {

std::shared_ptr<const DashPattern> strokeDashPattern(GfxState& state) {
    double phase = 0;
    const std::vector<double>& lengths = state.getLineDash(&phase);
    if (lengths.empty() || lengths.size() > MostDashEntries) return nullptr;
    auto pattern = std::make_shared<DashPattern>();
    double period = 0;
    for (double length : lengths) {
        if (!std::isfinite(length) || length < 0) return nullptr;
        double pixels = state.transformWidth(length);
        if (!std::isfinite(pixels)) return nullptr;
        pattern->lengths.push_back(pixels);
        period += pixels;
    }
    // An odd count repeats once more with dashes and gaps swapped.
    if (lengths.size() % 2 == 1) period *= 2;
    // Written as a negated comparison so that a NaN period is refused too. Lengths of 3, 2 and 1
    // pixels add up to 6, doubled to 12 for the odd count.
    if (!(period >= ShortestDashPeriod) || !std::isfinite(period)) return nullptr;
    double phasePixels = std::isfinite(phase) ? state.transformWidth(std::abs(phase)) : 0;
    // The remainder keeps the phase within one period: 25 pixels into a period of 10 start at 5.
    pattern->phase = std::isfinite(phasePixels) ? std::fmod(phasePixels, period) : 0;
    pattern->cap = lineCapOf(state);
    return pattern;
}

}  // namespace folivex::engine
