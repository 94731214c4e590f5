// What the font transformation matrix says about a glyph: the angle of its
// baseline, its height in pixels and whether it is sheared (synthetic
// oblique).
#pragma once

#include <cstdint>

namespace folivex::engine {

// (m11, m12, m21, m22) as GfxState::getFontTransMat gives them: read once
// a glyph by the text capture and handed to whatever needs them.
struct FontMatrix {
    double m11 = 0, m12 = 0, m21 = 0, m22 = 0;
    bool operator==(const FontMatrix&) const = default;
};

struct GlyphGeometry {
    double angle = 0;  // degrees, counter-clockwise, atan2 range
    int32_t size = 0;  // pixels, cut toward zero
    bool slanted = false;
};

// (m11, m12, m21, m22): text matrix, font size and transform combined, in
// device space without translation. A non-finite matrix gives angle 0, size
// 0, upright.
GlyphGeometry glyphGeometry(double m11, double m12, double m21, double m22);

}  // namespace folivex::engine
