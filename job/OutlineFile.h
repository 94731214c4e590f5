// Reading outline-file text, for bookmark pages made without an open
// document (the conversion itself writes the tree from the outline's items):
// one bookmark per line, as many TABs as its level, the title, "<>," and the
// page number, then fields that are ignored. The escapes engine::outlineLine
// writes in titles are not undone.
#pragma once

#include "job/DocumentPages.h"

#include <string>
#include <string_view>
#include <vector>

namespace folivex::job {

// Replaces `items` with the bookmarks of `text`; returns their count. Lines
// longer than 4095 bytes are taken in pieces of 4095 bytes, each piece a
// line of its own.
int readOutlineText(std::string_view text, std::vector<OutlineItem>& items);
// The same for the file at `path` (no bookmarks when it cannot be read).
int readOutlineFile(const std::string& path, std::vector<OutlineItem>& items);

// One line of the file, without its line end. False for a line that is
// empty once carriage returns and line feeds are removed.
bool parseOutlineLine(std::string_view line, OutlineItem& item);

}  // namespace folivex::job
