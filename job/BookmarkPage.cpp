// "pg_bmark.htm" for an open document: the outline's items go through
// their outline-file lines, read as the bookmark page has always read them,
// each with the web address its action opens (the lines carry none), and
// the tree page is written from them.
#include "html/LinkAreas.h"
#include "job/BookmarkPageText.h"
#include "job/DocumentPages.h"
#include "job/OutlineFile.h"

namespace folivex::job {

std::vector<OutlineItem> bookmarksOf(const std::vector<engine::OutlineEntry>& outline) {
    std::vector<OutlineItem> items;
    std::vector<OutlineItem> ofEntry;
    for (const engine::OutlineEntry& entry : outline) {
        readOutlineText(engine::outlineLine(entry), ofEntry);
        if (!ofEntry.empty() && entry.uri && !html::isScriptUri(*entry.uri)) ofEntry.back().uri = *entry.uri;
        for (OutlineItem& item : ofEntry) items.push_back(std::move(item));
    }
    return items;
}

platform::Status writeBookmarkPage(const std::vector<engine::OutlineEntry>& outline, const std::string& outputFolder,
                                   const std::string& documentTitle, int start, int, const ConvertOptions& options) {
    return writeBookmarkPageFromOutline(bookmarksOf(outline), outputFolder, documentTitle, start, options);
}

}  // namespace folivex::job
