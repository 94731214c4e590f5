// The document's embedded font programs that carry outlines, each read
// once and numbered in the order the pages first use them, with the rule
// that turns the font's character codes into glyph indices of its program.
// The page records name a font by its number; the web-font writer asks
// this table for the programs once the document's pages are written.
#pragma once

#include "engine/DrawableGlyphs.h"
#include "webfont/WebFont.h"

#include <poppler/CharTypes.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class GfxFont;
class XRef;

namespace folivex::engine {

// Char code to glyph index, as the PDF library's own renderer maps it for
// each kind of font.
class GlyphIndexMap {
public:
    enum class Rule {
        Table,       // a simple font: 256 codes, read from names or the program's cmap
        CidIsGlyph,  // a bare CID-keyed CFF: the CID is the program's glyph index
        CidTable,    // a CID font with a CID-to-glyph table
    };

    GlyphIndexMap() = default;
    GlyphIndexMap(Rule rule, std::vector<uint32_t> table) : rule_(rule), table_(std::move(table)) {}

    // The glyph index, 0 (the missing glyph) when there is none.
    uint32_t glyphFor(CharCode code) const;

private:
    Rule rule_ = Rule::Table;
    std::vector<uint32_t> table_;
};

class EmbeddedFonts {
public:
    struct Font {
        webfont::FontProgram program;
        GlyphIndexMap glyphs;
        DrawableGlyphs drawable;  // of `program`
        std::string name;         // as the PDF names it, for messages
    };

    // The document's number for `font`, reading its program on first sight;
    // -1 when it has none the web fonts can be made from (not embedded, Type 3,
    // rejected by the program reader, a font dictionary that is not an
    // object of its own). Never fails otherwise. The number is the font
    // dictionary's object number, so that every document opened on the same
    // file numbers a font alike, whichever page meets it first.
    int32_t numberOf(XRef* xref, GfxFont& font);
    // The font with that number; null for any other number.
    const Font* font(int32_t number) const;
    int32_t count() const;
    // The names of the fonts some of whose glyphs drawn so far the web fonts
    // cannot draw (see DrawableGlyphs), in the order of their numbers.
    std::vector<std::string> fontsWithRefusedGlyphs() const;

    // Documents of one file on several threads share one table: every
    // call may come from any of them.
private:
    mutable std::mutex mutex_;                        // guards the two maps; a Font never changes once added
    std::map<std::pair<int, int>, int32_t> numbers_;  // by the font dictionary's object number
    std::map<int32_t, std::unique_ptr<Font>> fonts_;
};

}  // namespace folivex::engine
