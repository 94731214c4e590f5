// The text capture's process-wide state, kept in this one object: the open
// marked-content sequences (they outlive pages and documents), the Windows
// character set of the last font seen, and the font name map read from
// "config.ini". Only one page is extracted at a time, so nothing is locked.
#pragma once

#include "engine/FontNameMap.h"
#include "engine/MarkedContentStack.h"

#include <cstdint>

namespace folivex::engine {

struct TextProcessState {
    MarkedContentStack markedContent;
    int32_t windowsCharset = 0;
    FontNameMap fontNames;
};

TextProcessState& textProcessState();

}  // namespace folivex::engine
