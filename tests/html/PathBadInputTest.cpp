// Paths of unusable size or style: a page of millions of curves is left
// out at its memory budget, and odd stroke styles are painted without harm.
#include "engine/EngineFixture.h"
#include "html/BackgroundPainter.h"

#include <string>

using namespace folivex;
using namespace folivex::testing;

TEST(PathBadInputTest, MillionsOfCurvesStayWithinTheMemoryBudget) {
    // One path of four million curves, held in a form drawn again and again.
    std::string curves = "0 0 m\n";
    for (int i = 0; i < 2000; ++i) curves += "1 2 3 4 5 6 c 6 5 4 3 2 1 c\n";
    PdfBuilder pdf;
    int form = pdf.addStream("/Type /XObject /Subtype /Form /BBox [0 0 612 792]", curves + "f");
    PageSetup setup;
    setup.resources = "/XObject << /F " + PdfBuilder::ref(form) + " >>";
    std::string content;
    for (int i = 0; i < 1000; ++i) content += "/F Do\n";
    pdf.addPage(content, setup);
    DocumentPtr document = openFixture(writeFixture(pdf, testName()));
    ASSERT_TRUE(document);
    engine::PageBudget budget;
    budget.memoryLimit = size_t(64) << 20;
    platform::Result<engine::ExtractedPage> page = document->extract(1, budget);
    ASSERT_FALSE(page.ok());
    EXPECT_EQ(page.failure().kind, platform::FailureKind::OverBudget);
}

TEST(PathBadInputTest, OddStrokeStylesPaintWithoutHarm) {
    std::string longDash = "[";
    for (int i = 0; i < 10000; ++i) longDash += i % 2 ? "2 " : "3 ";
    longDash += "] 0 d";
    for (std::string style : {longDash, std::string("[0 0 0] 0 d"), std::string("0 M 0 j"),
                              std::string("1000000000000000000000000000000 M 0 j"), std::string("[1 0] 3 d 1 J")}) {
        SCOPED_TRACE(style.substr(0, 40));
        PdfBuilder pdf;
        // A sharp corner, a nearly reversing one and a curve, all stroked.
        pdf.addPage("5 w " + style + " 50 50 m 300 60 l 50 70 l 300 300 l 301 300 l 100 500 200 100 400 400 c S");
        DocumentPtr document = openFixture(writeFixture(pdf, testName()));
        ASSERT_TRUE(document);
        PagePtr page = extractPage(*document, 1);
        ASSERT_TRUE(page);
        std::unique_ptr<html::PageRaster> raster = html::paintPageBackground(*page, 0xFFFFFF);
        ASSERT_TRUE(raster);
    }
}
