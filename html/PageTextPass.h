// The text pass of a page: horizontal runs become absolutely positioned
// blocks, neighbouring runs of one style joined into one block, a glyph
// drawn twice on the same spot written once, and a space put where a run
// starts clearly to the right of the previous one's end.
#pragma once

#include "engine/PageContent.h"
#include "html/FontClassTable.h"

#include <cstdint>
#include <string>

namespace folivex::html {

// Appends the page's text blocks; every top is offset by `top`. The table
// must already hold a class for every horizontal run of the page.
void appendTextBlocks(std::string& out, const engine::PageContent& page, const FontClassTable& classes, int64_t top);

// True when `next` carries on the block that `run` is in.
bool continuesBlock(const engine::TextRun& run, const engine::TextRun& next);

}  // namespace folivex::html
