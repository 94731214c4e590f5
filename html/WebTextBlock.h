// One text block in the document's own fonts, as it is written: each glyph
// as the code point the glyph plan gives it (in an inner span when it lives
// in the font's second or later web font, or is unselectable), the further
// characters of a ligature in the zero-width font, and the block fitted to
// the PDF's glyph positions (BlockFit), with no width for the fitting
// script. A block is written as one span of its line (see WebTextLine).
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
    // The PDF has a space before the block's first run.
    void noteSpaceBefore() { spaceBefore_ = true; }

    // Where the PDF puts the block's first glyph, and the top of its line
    // box (its ascent above the baseline), in page pixels.
    double left() const { return first_.exactX; }
    double baseline() const { return first_.exactY; }
    double lineBoxTop() const;
    bool endsWithSpace() const;
    // Appends the block as one span of its line: `pen` is where the line's
    // text has got to, from this block's left; the span's margin brings its
    // first glyph to the block's left, and it is raised by `raise` pixels
    // over the line's baseline. A word space that the PDF leaves before the
    // block is written at its start unless `spaceBefore` is false (the text
    // before already ends in one). Answers where the text gets to after it.
    double appendSegment(std::string& out, double pen, double raise, bool spaceBefore);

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
    // The PDF leaves a word space before the block's first glyph.
    bool spaceBefore_ = false;
};

}  // namespace folivex::html
