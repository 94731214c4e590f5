// The text pass of a page: horizontal runs become absolutely positioned
// blocks, neighbouring runs of one style joined into one block, a glyph
// drawn twice on the same spot written once, a space put where a run
// starts clearly to the right of the previous one's end, and a new block
// opened where the gap is too wide for a word space.
#pragma once

#include "engine/PageContent.h"
#include "html/FontClassTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace folivex::html {

// Appends the page's text blocks; every top is offset by `top`. The table
// must already hold a class for every horizontal run of the page. Each
// block carries the width the PDF gives its text (data-w, pixels), and a
// run whose weight or slant differ from the block's is wrapped in a span of
// its own class. Answers how many blocks carry a width. With `glyphs`, runs
// in the document's own fonts form blocks of their own, fitted here (see
// WebTextBlock) and carrying no width, the blocks of one line written
// together (see WebTextLine).
int appendTextBlocks(std::string& out, const engine::PageContent& page, const FontClassTable& classes, int64_t top,
                     const PageGlyphs* glyphs = nullptr);
// With `runClasses` (indexed like `runs`, as addStylesOf answers them),
// the runs' classes are not looked up again.
int appendTextBlocks(std::string& out, const TextRunList& runs, const FontClassTable& classes, int64_t top,
                     const PageGlyphs* glyphs = nullptr, const std::vector<int>* runClasses = nullptr);

// True when `next` carries on the block that `run` is in.
bool continuesBlock(const engine::TextRun& run, const engine::TextRun& next);

}  // namespace folivex::html
