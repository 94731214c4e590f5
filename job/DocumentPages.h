// The document-level pages of one converted PDF: the frame set, the
// navigation bar, the page index and the bookmark tree. outputFolder ends
// with "/". A page that cannot be created is skipped silently.
#pragma once

#include "engine/Engine.h"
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
void writeBookmarkPage(engine::PdfDocHandle* handle, const std::string& outputFolder,
                       const std::string& documentTitle, int start, int end, const ConvertOptions& options);
// Has the engine export the outline and reads it back; returns the item count.
int readOutline(engine::PdfDocHandle* handle, std::vector<OutlineItem>& items);

}  // namespace folivex::job
