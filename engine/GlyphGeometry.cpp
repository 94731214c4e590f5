#include "engine/GlyphGeometry.h"

#include "engine/GlyphNumbers.h"

#include <cmath>

namespace folivex::engine {

namespace {

constexpr double RadiansToDegrees = 57.295779;
constexpr double Tiny = 0.000001;
constexpr double FullTurn = 6.28318530718;
constexpr double QuarterTurn = 1.5707963268;

bool bothTiny(double a, double b) { return std::fabs(a) < Tiny && std::fabs(b) < Tiny; }

double safeAtan2(double y, double x) { return bothTiny(y, x) ? 0.0 : std::atan2(y, x); }

double baselineAngle(double m11, double m12) {
    return bothTiny(m11, m12) ? 0.0 : std::atan2(-m12, m11) * RadiansToDegrees;
}

int32_t glyphHeight(double m21, double m22) {
    double vx = 1000 * m21;
    double vy = 1000 * m22;
    double length = bothTiny(vx, vy) ? 1.0 : std::fmax(std::hypot(vx, vy), 1.0);
    return truncToInt32(length * 0.001);
}

// An upright glyph's vertical axis stands a quarter turn from its baseline;
// a shear moves it away from that.
bool sheared(double m11, double m12, double m21, double m22) {
    if (std::fabs(m12) < 0.0001 && std::fabs(m21) < 0.0001) return false;
    double a1 = safeAtan2(m12, m11);
    double a2 = safeAtan2(m22, m21);
    while (a1 < a2) a1 += FullTurn;  // both lie in [-pi, pi]: at most one step
    return std::fabs(a1 - a2 - QuarterTurn) >= Tiny;
}

}  // namespace

GlyphGeometry glyphGeometry(double m11, double m12, double m21, double m22) {
    GlyphGeometry geometry;
    if (!std::isfinite(m11) || !std::isfinite(m12) || !std::isfinite(m21) || !std::isfinite(m22)) return geometry;
    geometry.angle = baselineAngle(m11, m12);
    geometry.size = glyphHeight(m21, m22);
    geometry.slanted = geometry.angle == 0 && sheared(m11, m12, m21, m22);
    return geometry;
}

}  // namespace folivex::engine
