/*
 * Writes the frame set page and the navigation bar into a folder named after the running test and
 * compares the text on disk with exact pieces of HTML and script. The fixture holds that folder
 * and one set of options; a test changes the options first, then calls a writer, then reads the
 * file. The two pages depend on each other: the frame set loads the bar into its top frame, and
 * both must name the same page for the left pane. The last test gives the writers a folder that
 * does not exist and checks the failure they return.
 */
#include "job/DocumentPages.h"
#include "PageFileReading.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace folivex::job;
using namespace folivex::testing;

namespace {

class FrameSetAndNavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The slash at the end is needed because file names are appended to the folder as they
        // are.
        folder = makeTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/";
    }
    // The file is read again at each call, so text fetched before a second write does not show
    // that write.
    std::string frameSet() const { return readWholeFile(folder + "index.htm"); }
    std::string navigation() const { return readWholeFile(folder + "pg_nav.htm"); }

    std::string folder;
    ConvertOptions options;
};

// The range 5 to 7 gives 7 - 5 + 1 = 3 pages. They are numbered from 1 in the output, so the
// contents frame starts at pg_0001.htm and not at a file named after page 5.
TEST_F(FrameSetAndNavigationTest, ThreePagesGiveLastPageThreeAndTheFrames) {
    ASSERT_TRUE(writeFrameSetPage(folder, "report", 5, 7, options).ok());
    std::string text = frameSet();
    // Searching backwards from position 0 can match at the very start and nowhere else, which
    // makes this a test of the prefix.
    ASSERT_EQ(text.rfind(byteOrderMark, 0), 0u) << "starts with the byte order mark";
    // The byte order mark takes three bytes, so the document type has to follow at offset 3 with
    // nothing in between.
    EXPECT_EQ(
        text.find(
            "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<meta name=\"viewport\" "
            "content=\"width=device-width, initial-scale=1\"><title>report</title><script language=\"javascript\">\n"),
        3u);
    EXPECT_TRUE(contains(text, "var firstpage = 1;\nvar lastpage = 3;\n"));
    EXPECT_TRUE(contains(text, "<frame name=\"ltop\" scrolling=\"no\" target=\"lbottom\" src=\"pg_nav.htm\">\n"
                               "<frameset name = \"leftpane\" cols=\"150,*\" frameborder=\"1\" border=\"4\">\n"
                               "<frame name=\"lbottom\" target=\"contents\" src=\"pg_index.htm\">\n"
                               "<frame name=\"contents\" src=\"pg_0001.htm\">\n"));
    EXPECT_TRUE(text.ends_with("</noframes>\n</frameset></html>\n"));
    // Lines end in a line feed alone.
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST_F(FrameSetAndNavigationTest, BookmarkStructurePutsTheTreeInTheLeftPane) {
    options.page.frameStructure = FrameStructure::FramesWithBookmarks;
    ASSERT_TRUE(writeFrameSetPage(folder, "doc", 1, 4, options).ok());
    ASSERT_TRUE(writeNavigationPage(folder, "doc", 1, 4, options).ok());
    // The frame keeps its name and target in this structure; its source is the bookmark tree where
    // the page index would otherwise be.
    EXPECT_TRUE(contains(frameSet(), "<frame name=\"lbottom\" target=\"contents\" src=\"pg_bmark.htm\">"));
    // The bar's start-up falls back to the tree when it cannot read the pane.
    EXPECT_TRUE(contains(navigation(), "\turlname = new String(\"pg_bmark.htm\");\n"));
}

TEST_F(FrameSetAndNavigationTest, NoFramesLeavesAnEmptyIndexAndStillWritesTheBar) {
    options.page.frameStructure = FrameStructure::NoFrames;
    ASSERT_TRUE(writeFrameSetPage(folder, "doc", 1, 3, options).ok());
    ASSERT_TRUE(writeNavigationPage(folder, "doc", 1, 3, options).ok());
    // The size is asked for after this check because file_size throws when the file is missing.
    ASSERT_TRUE(std::filesystem::exists(folder + "index.htm"));
    // Zero bytes means that not even the byte order mark is written.
    EXPECT_EQ(std::filesystem::file_size(folder + "index.htm"), 0u);
    EXPECT_TRUE(contains(navigation(),
                         "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Navigation Page</title>"));
}

TEST_F(FrameSetAndNavigationTest, TitleAndKeywordsAreShownAsTextNeverAsMarkup) {
    // The percent signs must come out unchanged, while the quotes, angle brackets and ampersand
    // become entities. The backslash in the title below is likewise kept as it is.
    options.page.keywords = "50% \"off\" <b>&";
    ASSERT_TRUE(writeFrameSetPage(folder, "a \"quoted\" \\ name </title><script>", 1, 1, options).ok());
    std::string text = frameSet();
    EXPECT_TRUE(contains(text, "<title>a &quot;quoted&quot; \\ name &lt;/title&gt;&lt;script&gt;</title>"));
    EXPECT_TRUE(contains(text, "\n<meta name=\"keywords\" content=\"50% &quot;off&quot; &lt;b&gt;&amp;\">\n"));
    // The one match is the page's own script element; the tag in the title has become
    // &lt;script&gt; and no longer counts.
    EXPECT_EQ(countOf(text, "<script"), 1u);

    // With the switch on, the custom title takes the place of the name passed to the writer. The
    // second write replaces the first file, so the frame set is read again.
    options.useCustomTitle = true;
    options.customTitle = "Custom % title";
    ASSERT_TRUE(writeFrameSetPage(folder, "ignored", 1, 1, options).ok());
    EXPECT_TRUE(contains(frameSet(), "<title>Custom % title</title>"));
}

TEST_F(FrameSetAndNavigationTest, BarListsThePagesAndTheZooms) {
    ASSERT_TRUE(writeNavigationPage(folder, "doc", 1, 3, options).ok());
    std::string text = navigation();
    ASSERT_EQ(text.rfind(byteOrderMark, 0), 0u);
    EXPECT_TRUE(contains(text, "\tlastpage = 3;\n")) << "count used when the frame set cannot be read";
    // The page list is put together by the bar's script in the browser, so the test looks for the
    // script lines and not for finished options.
    EXPECT_TRUE(contains(text, "\t\tpageListItem = \"<option value='\" + i + \"' selected>page \" + pageindex;\n"));
    EXPECT_TRUE(contains(text, "\tpageListItem = pageListItem + \" of \" + countPages + \"</option>\";\n"));
    // Sixteen is what steps of ten from 50 to 200 give: (200 - 50) / 10 + 1. The page list's
    // options do not end in a percent sign and stay out of the count.
    EXPECT_EQ(countOf(text, "%</option>\n"), 16u);
    EXPECT_TRUE(contains(text, "<option value=\"50\">50%</option>\n"));
    EXPECT_TRUE(contains(text, "<option value=\"100\" selected>100%</option>\n<option value=\"110\">110%</option>\n"));
    EXPECT_TRUE(contains(text, "<option value=\"200\">200%</option>\n</select>\n"));
    for (const char* name : {"function killerrors()", "function showhideleftpane()", "function OpenIndexPage()",
                             "function OpenBookMarksPage()", "function gotopage(newPage)",
                             "function pageChange(selObj)", "function setNewZoom(newZoom)", "function zoomIn()",
                             "function zoomOut()", "function zoomChange(selObj)", "function fullme(e)"})
        EXPECT_TRUE(contains(text, name)) << name;
    EXPECT_TRUE(contains(text, "\n</script>\n\n</head>\n<body bgcolor=\"#CCCCCC\">\n<div align=\"left\">\n"));
    EXPECT_TRUE(text.ends_with(
        "\tfitBarHeight();\n\twindow.addEventListener(\"load\", fitBarHeight, "
        "false);\n\twindow.addEventListener(\"resize\", fitBarHeight, false);\n</script></div></body></html>"));
}

TEST_F(FrameSetAndNavigationTest, BarTakesItsAlignmentAndBackground) {
    const struct {
        int align;
        // The value 7 is none of the three alignments before it and falls back to left.
        const char* div;
    } cases[] = {{0, "left"}, {1, "right"}, {2, "center"}, {7, "left"}};
    // The colour is written as two upper-case hexadecimal digits for red, green and blue in that
    // order, here #1188CC.
    options.navigationBackground = Rgb{0x11, 0x88, 0xCC};
    for (const auto& c : cases) {
        options.navigationAlign = static_cast<NavigationAlign>(c.align);
        ASSERT_TRUE(writeNavigationPage(folder, "doc", 1, 1, options).ok());
        std::string text = navigation();
        EXPECT_TRUE(contains(text, std::string("<div align=\"") + c.div + "\">\n")) << c.align;
        EXPECT_TRUE(contains(text, "margin-left: 5px; background-color: #1188CC}\n"));
    }
}

TEST_F(FrameSetAndNavigationTest, UnwritableFolderIsReportedAndLeftAlone) {
    std::string missing = folder + "no/such/folder/";
    // The writers report through the returned status and do not throw. The message can be read
    // below because the assertion has first made sure that there is a failure.
    folivex::platform::Status written = writeFrameSetPage(missing, "doc", 1, 2, options);
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.failure().message, "Create file error [" + missing + "index.htm]! No such file or directory");
    EXPECT_FALSE(writeNavigationPage(missing, "doc", 1, 2, options).ok());
    EXPECT_FALSE(writePageIndexPage(missing, "doc", 1, 2, options).ok());
    // None of the three calls may have made the missing folders on its way to failing.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
