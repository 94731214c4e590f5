// The text of the bookmark page "pg_bmark.htm" built from bookmarks already
// read, so that it can be made without an open document.
#pragma once

#include "job/ConvertOptions.h"
#include "platform/Result.h"
#include "job/DocumentPages.h"

#include <string>
#include <vector>

namespace folivex::job {

// The font family of the tree for a "Bookmark Font" value; empty text for a
// value outside 0..4.
std::string bookmarkFontFamily(BookmarkFont bookmarkFont);

// One data line per bookmark: a folder when the next bookmark lies deeper,
// else an entry, each linking to its page counted from `start` (0 for a page
// before the range). A level more than one step below the bookmark before it
// is taken as one step below, so every line names a folder already made.
std::string bookmarkDataLines(const std::vector<OutlineItem>& items, int start);

// The whole page; with no bookmarks the tree holds the single entry "Your
// pdf file doesn't contain bookmarks".
std::string bookmarkPageText(const std::vector<OutlineItem>& items, const std::string& documentTitle, int start,
                             const ConvertOptions& options);

// Writes the page into outputFolder (skipped silently when it cannot be
// created).
platform::Status writeBookmarkPageFromOutline(const std::vector<OutlineItem>& items, const std::string& outputFolder,
                                              const std::string& documentTitle, int start,
                                              const ConvertOptions& options);

}  // namespace folivex::job
