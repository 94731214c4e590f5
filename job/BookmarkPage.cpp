// "pg_bmark.htm" for an open document: the outline's items, as the engine
// reads them, become the tree's bookmarks, each with its level, its whole
// title, its page and the web address its action opens, and the tree page
// is written from them.
#include "html/LinkAreas.h"
#include "job/BookmarkPageText.h"
#include "job/DocumentPages.h"
#include "job/TextEscaping.h"

namespace folivex::job {

namespace {

// An item with a title keeps its level; one without a title is a top-level
// bookmark with an empty title, and one with neither a title nor a
// destination is none. An item without a destination leads to page 1.
std::optional<OutlineItem> bookmarkOf(const engine::OutlineEntry& entry) {
    if (!entry.title && !entry.destination) return std::nullopt;
    OutlineItem item;
    item.level = entry.title ? entry.level : 0;
    item.title = entry.title ? escapeOutlineTitle(*entry.title) : std::string();
    item.page = entry.destination ? entry.destination->page : 1;
    if (entry.uri && !html::isScriptUri(*entry.uri)) item.uri = *entry.uri;
    return item;
}

}  // namespace

std::vector<OutlineItem> bookmarksOf(const std::vector<engine::OutlineEntry>& outline) {
    std::vector<OutlineItem> items;
    items.reserve(outline.size());
    for (const engine::OutlineEntry& entry : outline)
        if (std::optional<OutlineItem> item = bookmarkOf(entry)) items.push_back(std::move(*item));
    return items;
}

platform::Status writeBookmarkPage(const std::vector<engine::OutlineEntry>& outline, const std::string& outputFolder,
                                   const std::string& documentTitle, int start, int, const ConvertOptions& options) {
    return writeBookmarkPageFromOutline(bookmarksOf(outline), outputFolder, documentTitle, start, options);
}

}  // namespace folivex::job
