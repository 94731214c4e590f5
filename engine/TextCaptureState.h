// What the text capture carries from glyph to glyph and page to page of
// one document: the open marked-content sequences (a sequence left open on
// one page stays open for the later pages), the face the text runs of the
// last font seen take, and the font name map read from "config.ini". Each
// document's capture device owns one.
#pragma once

#include "engine/FaceName.h"
#include "engine/FontNameMap.h"
#include "engine/FontStyle.h"
#include "engine/GlyphGeometry.h"
#include "engine/MarkedContentStack.h"
#include "engine/PageContent.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GfxFont;

namespace folivex::engine {

// The face a font gives its text runs: worked out once a font, not once a
// glyph. The font is held so that a new font cannot take its address.
struct RunFace {
    std::shared_ptr<GfxFont> font;
    bool styleBold = false;  // what the font's descriptor said, the rest of the key
    bool styleItalic = false;
    FaceName faceName;  // as the font name map gives it
    bool bold = false;
    bool italic = false;
    bool named = false;  // the font had a face name before the map had it
    // The name map replaced the face's name: a style its new name carries
    // is dropped from each run (see dropStyleOfStyledFace).
    bool mapped = false;
    FontStyle mappedNameStyle;
};

// The geometry of the last glyph's font matrix: the matrix only changes
// with the text state, not from glyph to glyph.
struct LastGeometry {
    double m11 = 0, m12 = 0, m21 = 0, m22 = 0;
    GlyphGeometry geometry;
    bool known = false;
};

// The last text colour given in a device colour space (gray, RGB or
// CMYK), whose conversion depends on nothing but the components: text
// comes in long stretches of one colour.
struct LastDeviceColor {
    int mode = -1;  // the colour space's mode; -1 none yet
    std::array<int, 4> components{};
    ColorWord color = 0;
};

struct TextCaptureState {
    MarkedContentStack markedContent;
    // The faces the page's fonts have given their runs so far, the last one
    // used at lastFace: a page switches between a few fonts many times.
    // Worked out anew on every page, since the name map may have been read
    // in between.
    std::vector<RunFace> pageFaces;
    size_t lastFace = 0;
    LastGeometry lastGeometry;
    LastDeviceColor lastFill;
    FontNameMap fontNames;
};

}  // namespace folivex::engine
