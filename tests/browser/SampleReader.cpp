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
    writeFrameSetPage(folder, title, 1, pageCount, options);
    writePageIndexPage(folder, title, 1, pageCount, options);
    writeNavigationPage(folder, title, 1, pageCount, options);
    writeBookmarkPageFromOutline(items, folder, title, 1, options);
    return 0;
}
