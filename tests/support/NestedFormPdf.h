// A PDF of a few kilobytes whose second page seems to never end: it draws a
// form that draws a form ... `depth` levels deep, each ten times, the
// innermost drawing `leaf` `leafTimes` times (ten tiny filled squares by
// default, 10^7 of them at depth 6). Pages 1 and 3 are ordinary.
#pragma once

#include <string>

namespace folivex::testing {

inline constexpr const char* TinySquare = "0 0 0.01 0.01 re f\n";
// Makes a path and ends it without painting: time, but no records.
inline constexpr const char* UnpaintedSquare = "0 0 0.01 0.01 re n\n";
// A glyph of the page's font F1: a record a glyph, checked as glyphs are.
inline constexpr const char* TinyGlyph = "BT /F1 1 Tf (x) Tj ET\n";

void writeNestedFormPdf(const std::string& path, int depth = 6, const std::string& leaf = TinySquare,
                        int leafTimes = 10);

}  // namespace folivex::testing
