// What a font program may cost us. Programs are outside input: an outline
// beyond these makes the web font fail, and the caller keeps its substitute
// face. Real glyphs stay far below them (a dense CJK glyph has a few hundred
// points; the corpus's largest subset is well under a megabyte of outlines).
#pragma once

#include <cstddef>

namespace folivex::webfont {

inline constexpr size_t MostPointsPerGlyph = 20000;
inline constexpr size_t MostContoursPerGlyph = 4000;
// The written outlines (CFF charstrings) of one web font, all glyphs together.
inline constexpr size_t MostOutlineBytesPerFont = 8u << 20;
// Glyph ids are 16 bits; glyph 0 is .notdef.
inline constexpr size_t MostGlyphsPerProgram = 65535;
inline constexpr size_t MostGlyphsPerRequest = 65534;
// The OpenType range for head.unitsPerEm.
inline constexpr unsigned FewestUnitsPerEm = 16;
inline constexpr unsigned MostUnitsPerEm = 16384;

}  // namespace folivex::webfont
