// "pg_bmark.htm" for an open document: the engine exports the outline, the
// file is read back and the tree page written from it.
#include "job/BookmarkPageText.h"
#include "job/DocumentPages.h"
#include "job/OutlineFile.h"

#include <climits>

namespace folivex::job {

int readOutline(engine::PdfDocHandle* handle, std::vector<OutlineItem>& items) {
    items.clear();
    // Room for any path the platform allows; the export cuts a longer one.
    char path[PATH_MAX] = {};
    if (engine::getOutlineFile(handle, path, static_cast<int32_t>(sizeof path)) != 1) return 0;
    path[sizeof path - 1] = '\0';
    return readOutlineFile(path, items);
}

void writeBookmarkPage(engine::PdfDocHandle* handle, const std::string& outputFolder,
                       const std::string& documentTitle, int start, int, const ConvertOptions& options) {
    std::vector<OutlineItem> items;
    readOutline(handle, items);
    writeBookmarkPageFromOutline(items, outputFolder, documentTitle, start, options);
}

}  // namespace folivex::job
