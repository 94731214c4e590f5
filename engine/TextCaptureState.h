// What the text capture carries from glyph to glyph and page to page of
// one document: the open marked-content sequences (a sequence left open on
// one page stays open for the later pages) and the font name map read from
// "config.ini". Each document's capture device owns one.
#pragma once

#include "engine/FontNameMap.h"
#include "engine/MarkedContentStack.h"

namespace folivex::engine {

struct TextCaptureState {
    MarkedContentStack markedContent;
    FontNameMap fontNames;
};

}  // namespace folivex::engine
