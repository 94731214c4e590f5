// The colours of the text an uncoloured Type 3 glyph is shown in (one
// whose procedure begins with d1): such a procedure draws shapes only, in
// the text's colours, so a colour it sets itself is put back to these.
#pragma once

#include <poppler/GfxState.h>

#include <memory>

namespace folivex::engine {

class UncolouredGlyphPaint {
public:
    // Takes the state's fill and stroke colours as the text's.
    explicit UncolouredGlyphPaint(GfxState& state);
    // Puts the text's fill colour and colour space back into `state`; call
    // once the interpreter has set a colour (not between setting a colour
    // space and its colour: the interpreter still uses the space it set).
    void restoreFill(GfxState& state) const;
    void restoreStroke(GfxState& state) const;

private:
    std::unique_ptr<GfxColorSpace> fillSpace_;
    std::unique_ptr<GfxColorSpace> strokeSpace_;
    GfxColor fill_{};
    GfxColor stroke_{};
};

}  // namespace folivex::engine
