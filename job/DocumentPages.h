// The document-level pages of one converted PDF: the frame set, the
// navigation bar, the page index and the bookmark tree. outputFolder ends
// with "/". A page that cannot be created is skipped silently.
#pragma once

#include "engine/OutlineExport.h"
#include "job/ConvertOptions.h"

#include <string>
#include <vector>

namespace folivex::job {

struct OutlineItem {
    int level = 0;
    std::string title;
    int page = 0;
};

void writeFrameSetPage(const std::string& outputFolder, const std::string& documentTitle, int start, int end,
                       const ConvertOptions& options);
void writeNavigationPage(const std::string& outputFolder, const std::string& documentTitle, int start, int end,
                         const ConvertOptions& options);
void writePageIndexPage(const std::string& outputFolder, const std::string& documentTitle, int start, int end,
                        const ConvertOptions& options);
// `outline`: the document's outline as the engine reads it.
void writeBookmarkPage(const std::vector<engine::OutlineEntry>& outline, const std::string& outputFolder,
                       const std::string& documentTitle, int start, int end, const ConvertOptions& options);
// The bookmarks of the outline, each read from its outline-file line.
std::vector<OutlineItem> bookmarksOf(const std::vector<engine::OutlineEntry>& outline);

}  // namespace folivex::job
