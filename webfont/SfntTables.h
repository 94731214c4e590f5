// The tables of a web font around its outlines and cmap: head, hhea, hmtx,
// maxp, OS/2, name and post, from the facts below.
#pragma once

#include "webfont/GlyphPath.h"

#include <cstdint>
#include <string>
#include <vector>

namespace folivex::webfont {

struct FontFacts {
    std::string familyName;  // plain ASCII, also the PostScript name
    unsigned unitsPerEm = 1000;
    std::vector<uint16_t> advances;  // per glyph, .notdef first, font units
    std::vector<PathBounds> bounds;  // per glyph, as advances
    PathBounds fontBounds;
    char32_t firstCodePoint = 0, lastCodePoint = 0;
};

// The ascent every font we write has, in font units (descent is the rest of the em).
int ascentUnits(unsigned unitsPerEm);

std::vector<uint8_t> headTable(const FontFacts& facts);  // checkSumAdjustment left 0
std::vector<uint8_t> hheaTable(const FontFacts& facts);
std::vector<uint8_t> hmtxTable(const FontFacts& facts);
std::vector<uint8_t> maxpTable(const FontFacts& facts);
std::vector<uint8_t> os2Table(const FontFacts& facts);
std::vector<uint8_t> nameTable(const FontFacts& facts);
std::vector<uint8_t> postTable(const FontFacts& facts);

}  // namespace folivex::webfont
