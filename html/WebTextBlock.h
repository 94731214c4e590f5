// One text block in the document's own fonts, as it is written: each glyph
// as the code point the glyph plan gives it (in an inner span when it lives
// in the font's second or later web font, or is unselectable), the further
// characters of a ligature in the zero-width font, and the block fitted to
// the width the PDF gives its text. The glyphs' advances are known exactly,
// so the writer places every word where the PDF puts it: the block gets the
// word spacing most of its spaces need, a space that needs another its own
// (or, without spaces, the block gets the letter spacing that makes up its
// width), and no width for the fitting script. A block is written as one
// span of its line (see WebTextLine).
#pragma once

#include "engine/PageContent.h"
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
    // What the block holds, in order: markup, spaces and glyphs.
    struct Piece {
        enum Kind { Markup, Space, Glyph } kind = Markup;
        std::string html;
        double width = 0;  // natural width, page pixels
        double x = 0;      // a glyph's start as the PDF places it, from the block's left
        int characters = 0;
    };

    void addSpace(double emPixels);
    void addGlyph(const GlyphPlacement& glyph, int32_t font, double emPixels, double x);
    void switchClass(int runClass);
    // The word spacing each space needs for the glyph after it to start
    // where the PDF puts it; NaN for spaces after the last glyph.
    std::vector<double> spaceSpacings() const;
    // The block's text with its spaces and glyphs where the PDF puts them:
    // a glyph that would start more than half a pixel off (an accent the
    // PDF moves back over its letter, kerning) is moved by a margin.
    // `end` receives where the browser's text ends, from the block's left.
    std::string spacedText(double wordSpacing, double letterSpacing, const std::vector<double>& spacings,
                           double& end) const;
    // The letter spacing that makes a block without word spaces as wide as
    // the PDF's text, in pixels as written; 0 for none.
    double fillingLetterSpacing() const;

    const engine::TextRun& first_;
    double firstEm_;
    int blockClass_;
    int innerClass_;
    BlockExtent extent_;
    std::vector<Piece> pieces_;
    // The PDF leaves a word space before the block's first glyph.
    bool spaceBefore_ = false;
};

}  // namespace folivex::html
