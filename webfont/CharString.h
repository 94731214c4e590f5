// A glyph as a Type 2 charstring: the advance width as the first operand,
// then rmoveto, rlineto and rrcurveto, and endchar. No hints, no
// subroutines.
#pragma once

#include "platform/Result.h"
#include "webfont/GlyphPath.h"

#include <cstdint>
#include <vector>

namespace folivex::webfont {

// Fails when a step between two points does not fit a charstring number
// (+-32767 font units), which no real glyph needs. `unitsPerEm` sets how
// finely points are kept.
platform::Result<std::vector<uint8_t>> writeCharString(const GlyphPath& path, int advance, unsigned unitsPerEm);

}  // namespace folivex::webfont
