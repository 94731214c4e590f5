// Number conversions for glyph geometry. Values come from the document, so
// every conversion to an integer is defined for NaN and out-of-range input.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace folivex::engine {

// Cuts toward zero; NaN gives 0 and values beyond the int32 range saturate.
inline int32_t truncToInt32(double value) {
    if (std::isnan(value)) return 0;
    constexpr double low = double(std::numeric_limits<int32_t>::min());
    constexpr double high = double(std::numeric_limits<int32_t>::max());
    if (value <= low) return std::numeric_limits<int32_t>::min();
    if (value >= high) return std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

}  // namespace folivex::engine
