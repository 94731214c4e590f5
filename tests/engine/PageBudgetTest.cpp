// A page whose content seems to never end is left out once it is over its
// budget of time or memory, or soon after a stop request; the document's
// other pages are not affected.
#include "EngineFixture.h"
#include "support/NestedFormPdf.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace folivex::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct Case {
    const char* name;
    const char* leaf;
    engine::PageBudget budget;
    bool stopAsked;
    const char* reason;
};

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

TEST(PageBudgetTest, AnEndlessPageIsLeftOutAndTheOthersStillExtract) {
    std::string path = makeTestFolder("PageBudget") + "/nested.pdf";
    writeNestedFormPdf(path);
    DocumentPtr document = openFixture(path);
    ASSERT_TRUE(document);

    std::atomic<bool> stop{false};
    const Case cases[] = {
        {"memory",
         TinySquare,
         {milliseconds(0), size_t(1) << 20, nullptr, milliseconds(0)},
         false,
         "page 2 could not be converted: its content needs more than 1 MB"},
        {"time",
         UnpaintedSquare,
         {milliseconds(300), 0, nullptr, milliseconds(0)},
         false,
         "page 2 could not be converted: it takes longer than 0.3 seconds"},
        {"glyph memory",
         TinyGlyph,
         {milliseconds(0), size_t(1) << 20, nullptr, milliseconds(0)},
         false,
         "page 2 could not be converted: its content needs more than 1 MB"},
        {"glyph time",
         TinyGlyph,
         {milliseconds(300), 0, nullptr, milliseconds(0)},
         false,
         "page 2 could not be converted: it takes longer than 0.3 seconds"},
        {"stop",
         UnpaintedSquare,
         {milliseconds(0), 0, &stop, milliseconds(200)},
         true,
         "page 2 could not be converted: the conversion was stopped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeNestedFormPdf(path, 6, c.leaf);
        DocumentPtr nested = openFixture(path);
        ASSERT_TRUE(nested);
        stop = c.stopAsked;
        auto start = Clock::now();
        platform::Result<engine::ExtractedPage> page = nested->extract(2, c.budget);
        double seconds = secondsSince(start);
        ASSERT_FALSE(page.ok());
        EXPECT_EQ(page.failure().kind, platform::FailureKind::OverBudget);
        EXPECT_EQ(page.failure().message, c.reason);
        EXPECT_LT(seconds, 1.0 + std::max(c.budget.timeLimit, c.budget.stopGrace).count() / 1000.0);

        // An ordinary page finishes even after a stop request, and the
        // abandoned page leaves nothing behind in the next one.
        platform::Result<engine::ExtractedPage> next = nested->extract(3, c.budget);
        ASSERT_TRUE(next.ok()) << next.failure().message;
        ASSERT_FALSE(next->content.elements.empty());
        EXPECT_EQ(next->content.pageNumber, 3);
    }
    EXPECT_EQ(document->pageSize(2), (engine::PixelPoint{612, 792}));
    EXPECT_EQ(document->pageSize(4), (engine::PixelPoint{0, 0}));
}

}  // namespace
}  // namespace folivex::testing

namespace folivex::testing {
namespace {

// A tiling pattern of billions of tiny cells: the library draws it cell by
// cell with no check of its own between cells.
TEST(PageBudgetTest, APatternOfCountlessCellsIsLeftOutAtItsTimeLimit) {
    PdfBuilder pdf;
    int pattern = pdf.addStream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 0.01 0.01] "
                                "/XStep 0.01 /YStep 0.01 /Resources << >>",
                                "0 0 0.005 0.005 re f");
    PageSetup setup;
    setup.resources = "/Pattern << /P1 " + PdfBuilder::ref(pattern) + " >>";
    pdf.addPage("/Pattern cs /P1 scn 0 0 612 792 re f", setup);
    DocumentPtr document = openFixture(writeFixture(pdf, "PageBudgetPattern"));
    ASSERT_TRUE(document);
    engine::PageBudget budget;
    budget.timeLimit = std::chrono::milliseconds(300);
    auto start = std::chrono::steady_clock::now();
    platform::Result<engine::ExtractedPage> page = document->extract(1, budget);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_FALSE(page.ok());
    EXPECT_EQ(page.failure().kind, platform::FailureKind::OverBudget);
    EXPECT_LT(seconds, 1.3);
}

}  // namespace
}  // namespace folivex::testing
