// The CFF table of a web font: one name-keyed font, the given charstrings
// (glyph 0 is .notdef), no subroutines.
#pragma once

#include "webfont/GlyphPath.h"

#include <cstdint>
#include <string>
#include <vector>

namespace folivex::webfont {

struct CffFont {
    std::string postScriptName;
    unsigned unitsPerEm = 1000;
    PathBounds bounds;  // of all glyphs, font units
    std::vector<std::vector<uint8_t>> charStrings;
};

std::vector<uint8_t> writeCffTable(const CffFont& font);

}  // namespace folivex::webfont
