// What the text capture carries from glyph to glyph and page to page of
// one document: the open marked-content sequences (a sequence left open on
// one page stays open for the later pages), the face the text runs of the
// last font seen take, and the font name map read from "config.ini". Each
// document's capture device owns one.
#pragma once

#include "engine/FontNameMap.h"
#include "engine/MarkedContentStack.h"

#include <cstdint>
#include <memory>
#include <string>

class GfxFont;

namespace folivex::engine {

// The face a font gives its text runs: worked out once a font, not once a
// glyph. The font is held so that a new font cannot take its address.
struct RunFace {
    std::shared_ptr<GfxFont> font;
    bool styleBold = false;    // what the font's descriptor said, the rest of the key
    bool styleItalic = false;
    std::string faceName;
    bool bold = false;
    bool italic = false;
};

struct TextCaptureState {
    MarkedContentStack markedContent;
    RunFace lastFace;
    FontNameMap fontNames;
};

}  // namespace folivex::engine
