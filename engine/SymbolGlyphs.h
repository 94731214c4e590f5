// Glyphs of symbol fonts that say nothing trustworthy about their Unicode
// (no ToUnicode map, a glyph name that is no standard one): arrows, check
// marks, braces and bullets of forms and technical documents. Their text
// would be whatever the character code happens to be, so they are drawn as
// filled outlines into the background instead, like other vector art.
#pragma once

#include "engine/PathConversion.h"

#include <poppler/CharTypes.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class GfxFont;
class GfxState;
class XRef;

namespace folivex::engine {

// True when the name stands for a Unicode character a reader can search
// for: a name of the Adobe glyph lists (not one in the private use area)
// or a uniXXXX / uXXXX[XX] name.
bool isStandardGlyphName(const char* name);

// True when the glyph of `code` in `font` has no trustworthy Unicode: a
// symbolic simple font without a ToUnicode map whose glyph name is missing
// or no standard one.
bool hasUntrustworthyUnicode(const GfxFont& font, CharCode code);

class SymbolGlyphs {
public:
    SymbolGlyphs();
    ~SymbolGlyphs();
    SymbolGlyphs(const SymbolGlyphs&) = delete;
    SymbolGlyphs& operator=(const SymbolGlyphs&) = delete;

    // Forgets the fonts of the previous document.
    void startDocument(XRef* xref);

    // The outline of the glyph of `code` drawn at device point (x, y), in
    // device pixels, one closed point list per contour (curves flattened);
    // none when the font's embedded Type 1 or CFF program cannot be read or
    // has no glyph of that name.
    std::optional<std::vector<PixelPath>> outline(GfxState* state, CharCode code, double x, double y);

private:
    struct LoadedFont;
    LoadedFont* fontOf(GfxFont& font);

    XRef* xref_ = nullptr;
    void* library_ = nullptr;  // FT_Library
    std::map<std::pair<int, int>, std::unique_ptr<LoadedFont>> fonts_;
};

}  // namespace folivex::engine
