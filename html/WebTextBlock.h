// One text block in the document's own fonts, as it is written: each glyph
// as the code point the glyph plan gives it (in an inner span when it lives
// in the font's second or later web font, or is unselectable), the further
// characters of a ligature in the zero-width font, and the block fitted to
// the width the PDF gives its text. The glyphs' advances are known exactly,
// so the block gets the word spacing (or, without spaces, the letter
// spacing) that makes up the rest, and no width for the fitting script.
#pragma once

#include "engine/PageContent.h"
#include "html/PageGlyphs.h"
#include "html/RunJoining.h"

#include <cstdint>
#include <string>

namespace folivex::html {

class WebTextBlock {
public:
    WebTextBlock(const engine::TextRun& first, const WebRun& web, int blockClass);

    void add(const engine::TextRun& run, const WebRun& web, int runClass, PreviousRun& previous);
    void write(std::string& out, int64_t top);

private:
    void addSpace(double emPixels);
    void addGlyph(const GlyphPlacement& glyph, int32_t font, double emPixels);
    void switchClass(int runClass);

    const engine::TextRun& first_;
    double firstEm_;
    int blockClass_;
    int innerClass_;
    BlockExtent extent_;
    std::string text_;
    // The block's natural width so far (page pixels), its spaces and its
    // characters, and the same up to its last visible glyph.
    double natural_ = 0;
    int spaces_ = 0;
    int characters_ = 0;
    double inkNatural_ = 0;
    int inkSpaces_ = 0;
    int charactersBeforeInk_ = 0;
};

}  // namespace folivex::html
