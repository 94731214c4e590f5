/*
 * Checks the arithmetic around a page range: fitting it to the document, turning a zoom index into
 * a resolution, and working out progress percentages and captions. Each test passes plain numbers
 * and compares results, with no document opened. Out-of-range input is expected to be clamped, and
 * percentages are rounded down.
 */
#include "job/PageRange.h"

#include <gtest/gtest.h>

using namespace folivex::job;

namespace {

struct ClampCase {
    const char* name;
    int pageRange, startPage, endPage, pageCount;
    int start, end;
};

// The cases pass the selection as a number: 0 takes all pages, 1 uses the start and end given.
ConvertOptions rangeOptions(int pageRange, int startPage, int endPage) {
    ConvertOptions options;
    options.pageRange = static_cast<PageSelection>(pageRange);
    options.startPage = startPage;
    options.endPage = endPage;
    return options;
}

}  // namespace

TEST(PageRangeTest, ClampsToTheDocument) {
    // Start is raised to 1 but not lowered to the page count, while end is cut to it. Start 5 in a
    // 3-page document thus gives 5 to 3, which counts as empty.
    const ClampCase cases[] = {
        {"all pages ignore the selection", 0, 5, 7, 10, 1, 10},
        {"selection inside the document", 1, 3, 5, 10, 3, 5},
        {"start page 0 counts as 1", 1, 0, 4, 10, 1, 4},
        {"negative start counts as 1", 1, -20, 2, 10, 1, 2},
        {"end beyond the last page", 1, 2, 1000, 3, 2, 3},
        {"start beyond the last page is empty", 1, 5, 1000, 3, 5, 3},
        {"all pages of an empty document is empty", 0, 1, 1000, 0, 1, 0},
        {"extreme numbers do not overflow", 1, INT32_MIN, INT32_MAX, 7, 1, 7},
    };
    for (const ClampCase& c : cases) {
        PageRange range = clampPageRange(rangeOptions(c.pageRange, c.startPage, c.endPage), c.pageCount);
        EXPECT_EQ(range.start, c.start) << c.name;
        EXPECT_EQ(range.end, c.end) << c.name;
        EXPECT_EQ(range.empty(), c.start > c.end) << c.name;
    }
}

TEST(PageRangeTest, MessageNamesTheFileAndItsPageCount) {
    EXPECT_EQ(pageRangeMessage("/docs/short.pdf", 3),
              "The '/docs/short.pdf' file only contain 3 pages, please correct the page range in the setting "
              "dialog and try again.");
    // Percent signs in a path must come out unchanged, which would fail if the path were used as a
    // format string.
    EXPECT_EQ(pageRangeMessage("/a%s%d.pdf", 0),
              "The '/a%s%d.pdf' file only contain 0 pages, please correct the page range in the setting dialog "
              "and try again.");
}

// The resolution is 100 + 10 * index with the index held to 0 to 10, so 3 gives 130 and -4 gives
// 100.
TEST(PageRangeTest, ZoomIndexGivesTheResolutionWithinTheOfferedSteps) {
    EXPECT_EQ(resolutionForZoom(0), 100);
    EXPECT_EQ(resolutionForZoom(3), 130);
    EXPECT_EQ(resolutionForZoom(10), 200);
    EXPECT_EQ(resolutionForZoom(-4), 100);
    EXPECT_EQ(resolutionForZoom(1000000), 200);
}

// The second of three pages gives 2 * 100 / 3 = 66. The caption pairs the page's number in the
// document with the size of the range.
TEST(ProgressTest, CurrentBarCountsPagesOfTheRange) {
    PageRange range{3, 5};
    EXPECT_EQ(currentBarPosition(3, range), 33);
    EXPECT_EQ(currentBarCaption(3, range), "Page 3 of 3, 33%");
    EXPECT_EQ(currentBarCaption(4, range), "Page 4 of 3, 66%");
    EXPECT_EQ(currentBarCaption(5, range), "Page 5 of 3, 100%");
}

TEST(ProgressTest, TotalBarCountsFiles) {
    EXPECT_EQ(totalBarCaption(0, 3), "File 1 of 3, 33%");
    EXPECT_EQ(totalBarCaption(1, 3), "File 2 of 3, 66%");
    EXPECT_EQ(totalBarCaption(2, 3), "File 3 of 3, 100%");
    EXPECT_EQ(totalBarPosition(0, 1), 100);
}

// Both products with 100 exceed a 32-bit int. The first quotient is just under 100 and must round
// down to 99.
TEST(ProgressTest, LargeCountsDoNotOverflow) {
    PageRange range{1, 2000000000};
    EXPECT_EQ(currentBarPosition(1999999999, range), 99);
    EXPECT_EQ(totalBarPosition(29999999, 30000000), 100);
}
