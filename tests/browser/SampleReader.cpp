// Writes the document-level reader pages for the browser tests:
//   folivex-sample-reader FOLDER PAGE_COUNT FRAME_STRUCTURE OUTLINE_FILE
// The page files themselves are written by the test.
#include "job/BookmarkPageText.h"
#include "job/DocumentPages.h"
#include "job/OutlineFile.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Says why a page could not be written; true when it was.
bool written(const folivex::platform::Status& status) {
    if (!status) std::fprintf(stderr, "folivex-sample-reader: %s\n", status.failure().message.c_str());
    return status.ok();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: folivex-sample-reader FOLDER PAGE_COUNT FRAME_STRUCTURE OUTLINE_FILE\n", stderr);
        return 2;
    }
    using namespace folivex::job;
    std::string folder = std::string(argv[1]) + "/";
    int pageCount = std::atoi(argv[2]);
    ConvertOptions options;
    options.page.frameStructure = static_cast<FrameStructure>(std::atoi(argv[3]));
    options.page.keywords = "reader \"test\"";
    const std::string title = "Sample \"reader\" </title>";
    std::vector<OutlineItem> items;
    readOutlineFile(argv[4], items);
    bool allWritten = written(writeFrameSetPage(folder, title, 1, pageCount, options)) &&
                      written(writePageIndexPage(folder, title, 1, pageCount, options)) &&
                      written(writeNavigationPage(folder, title, 1, pageCount, options)) &&
                      written(writeBookmarkPageFromOutline(items, folder, title, 1, options));
    return allWritten ? 0 : 1;
}
