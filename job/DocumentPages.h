// The document-level pages of one converted PDF: the frame set, the
// navigation bar, the page index and the bookmark tree. outputFolder ends
// with "/". Each page replaces its file whole or not at all; a failure's
// message names the file.
#pragma once

#include "engine/OutlineExport.h"
#include "job/ConvertOptions.h"
#include "platform/Result.h"

#include <string>
#include <vector>

namespace folivex::job {

struct OutlineItem {
    int level = 0;
    std::string title{};
    int page = 0;
    std::string uri{};  // a web address the bookmark opens instead of a page
};

platform::Status writeFrameSetPage(const std::string& outputFolder, const std::string& documentTitle, int start,
                                   int end, const ConvertOptions& options);
platform::Status writeNavigationPage(const std::string& outputFolder, const std::string& documentTitle, int start,
                                     int end, const ConvertOptions& options);
platform::Status writePageIndexPage(const std::string& outputFolder, const std::string& documentTitle, int start,
                                    int end, const ConvertOptions& options);
// `outline`: the document's outline as the engine reads it.
platform::Status writeBookmarkPage(const std::vector<engine::OutlineEntry>& outline, const std::string& outputFolder,
                                   const std::string& documentTitle, int start, int end, const ConvertOptions& options);
// The bookmarks of the outline: one for each item with a title or a
// destination, its title whole.
std::vector<OutlineItem> bookmarksOf(const std::vector<engine::OutlineEntry>& outline);

}  // namespace folivex::job
