/*
 * Writes the page index for a range of pages and compares the file with the expected head, style
 * sheet and row script. The script takes its page numbers from the bar in the frame named ltop and
 * sends clicks back to it, so the names used here must match those in the frame set and the bar.
 */
#include "job/DocumentPages.h"
#include "PageFileReading.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

using namespace folivex::job;
using namespace folivex::testing;

TEST(PageIndexPageTest, WritesColoursAndTheRowScript) {
    std::string folder = makeTestFolder("PageIndexPage") + "/";
    ConvertOptions options;
    options.bookmarksBackground = Rgb{0x11, 0x22, 0x33};
    options.page.keywords = "index";
    ASSERT_TRUE(writePageIndexPage(folder, "doc", 3, 7, options).ok());
    std::string text = readWholeFile(folder + "pg_index.htm");
    ASSERT_EQ(text.rfind(byteOrderMark, 0), 0u);
    EXPECT_TRUE(contains(text, "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Index "
                               "Page</title>\n\n<meta name=\"keywords\" content=\"index\">\n"
                               "<base target=\"contents\">\n"));
    EXPECT_TRUE(contains(text, "margin-left: 5px; background-color: #112233}\n"));
    EXPECT_TRUE(contains(text, "A:link {text-decoration: none; color: #3300FF}\n"
                               "A:visited {text-decoration: none; color: #CC00FF}\n"
                               "A:active {text-decoration: #FF0000}\n"
                               "A:hover {text-decoration: underline; color: #FF0000}\n-->\n</style>\n"));
    // A click goes through the bar's gotopage function.
    EXPECT_TRUE(contains(text, "\tparent.ltop.gotopage(newPage);\n"));
    EXPECT_TRUE(contains(text, "\tvar firstpage = parent.ltop.firstpage;\nvar lastpage = parent.ltop.lastpage;\n"
                               "var currentPage = parent.ltop.currentPage;\n"));
    // The range 3 to 7 gives 7 - 3 + 1 = 5 pages.
    EXPECT_TRUE(contains(text, "\tlastpage = 5;\n")) << "count used when the bar cannot be read";
    EXPECT_TRUE(contains(text, "\t\ttempstring += \"images/pg_page2.gif\";\n"));
    // Nothing follows the closing tag, not even a line feed.
    EXPECT_TRUE(text.ends_with("</script></table>\n</body></html>"));
}
