// Type 3 fonts for fixture PDFs: each glyph drawn by a procedure given in
// full, so that a test shows what the glyph draws.
//
//   PdfBuilder pdf;
//   int font = addType3Font(pdf, {"1000 0 d0 0 0 1000 700 re f"});
//   setup.resources = "/Font << /T3 " + PdfBuilder::ref(font) + " >>";
//   pdf.addPage("BT /T3 20 Tf 72 700 Td (a) Tj ET", setup);
#pragma once

#include "support/PdfBuilder.h"

#include <string>
#include <vector>

namespace folivex::testing {

struct Type3FontSetup {
    // A ToUnicode CMap's body; empty: none (the glyph names say the text).
    std::string toUnicode;
    // The font's own resource dictionary entries; "{self}" stands for the
    // font's own reference (a glyph that shows text in its own font).
    std::string resources;
};

// Adds a font whose glyphs for the codes 'a', 'b', ... (named a, b, ...)
// are drawn by `procedures` in turn, in a glyph space of 1000 units to the
// em, each 1000 units wide. Returns the font object's number.
int addType3Font(PdfBuilder& pdf, const std::vector<std::string>& procedures, const Type3FontSetup& setup = {});

// A ToUnicode CMap body mapping each one-byte code to one code point.
std::string singleByteToUnicode(const std::vector<std::pair<int, char32_t>>& codes);

}  // namespace folivex::testing
