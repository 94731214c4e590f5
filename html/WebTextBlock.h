// One text block in the document's own fonts, as it is written: each glyph
// as the code point the glyph plan gives it (in an inner span when it lives
// in the font's second or later web font, or is unselectable), the further
// characters of a ligature in the zero-width font, and the block fitted to
// the PDF's glyph positions (BlockFit), with no width for the fitting
// script.
#pragma once

#include "engine/PageContent.h"
#include "html/BlockFit.h"
#include "html/PageGlyphs.h"
#include "html/RunJoining.h"

#include <cstdint>
#include <string>
#include <vector>

namespace folivex::html {

class WebTextBlock {
public:
    WebTextBlock(const engine::TextRun& first, const WebRun& web, int blockClass);

    void add(const engine::TextRun& run, const WebRun& web, int runClass, PreviousRun& previous);
    // A block that ends its line ends with a line break, so that lines
    // copied together stay apart (the block's font size is 0: no height).
    void write(std::string& out, int64_t top, bool endsLine);

private:
    using Piece = TextPiece;

    void addSpace(double emPixels);
    void addGlyph(const GlyphPlacement& glyph, int32_t font, double emPixels, double x);
    void switchClass(int runClass);

    const engine::TextRun& first_;
    double firstEm_;
    int blockClass_;
    int innerClass_;
    std::vector<Piece> pieces_;
};

}  // namespace folivex::html
