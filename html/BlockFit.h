// Fitting a web-font text block to the PDF's glyph positions. The glyphs'
// advances are known exactly, so the writer places every glyph where the
// PDF puts it with the fewest marks it can:
// - the block's letter spacing is the gap most of its letters leave after
//   them (character spacing, a text matrix that spreads or squeezes the
//   letters: what is the same for all of them), its word spacing what most
//   of its spaces need on top;
// - a letter followed by a gap of its own (kerning, an accent moved back
//   over its letter) carries that gap as its own letter spacing, so its box
//   ends where the next letter begins, as the PDF advances it;
// - a space that needs other spacing than the block's gets its own.
#pragma once

#include <string>
#include <vector>

namespace folivex::html {

// What a block holds, in order: markup, spaces and glyphs.
struct TextPiece {
    enum Kind { Markup, Space, Glyph } kind = Markup;
    std::string html;
    double width = 0;    // natural width, page pixels
    double x = 0;        // a glyph's start as the PDF places it, from the block's left
    int characters = 0;  // characters the browser lays out for it (a ligature's blanks too)
};

struct FittedBlock {
    double letterSpacing = 0;  // pixels, as written
    double wordSpacing = 0;    // pixels, as written
    std::string html;          // the pieces with their own spacing
    double end = 0;            // where the browser's text ends, from the block's left
};

FittedBlock fitBlock(const std::vector<TextPiece>& pieces);

// fitBlock in two steps, for a writer that puts the spacing before the
// pieces: the block's spacing, then the pieces with their own spacing
// appended to `out`, answering where the browser's text ends.
struct BlockSpacing {
    double letterSpacing = 0;  // pixels, as written
    double wordSpacing = 0;    // pixels, as written
};
BlockSpacing blockSpacingOf(const std::vector<TextPiece>& pieces);
double appendFittedPieces(std::string& out, const std::vector<TextPiece>& pieces, const BlockSpacing& spacing);

}  // namespace folivex::html
