// "pg_bmark.htm" for an open document: the outline's items go through
// their outline-file lines, read as the bookmark page has always read them,
// and the tree page is written from them.
#include "job/BookmarkPageText.h"
#include "job/DocumentPages.h"
#include "job/OutlineFile.h"

namespace folivex::job {

std::vector<OutlineItem> bookmarksOf(const std::vector<engine::OutlineEntry>& outline) {
    std::string text;
    for (const engine::OutlineEntry& entry : outline) text += engine::outlineLine(entry);
    std::vector<OutlineItem> items;
    readOutlineText(text, items);
    return items;
}

platform::Status writeBookmarkPage(const std::vector<engine::OutlineEntry>& outline, const std::string& outputFolder,
                       const std::string& documentTitle, int start, int, const ConvertOptions& options) {
    return writeBookmarkPageFromOutline(bookmarksOf(outline), outputFolder, documentTitle, start, options);
}

}  // namespace folivex::job
