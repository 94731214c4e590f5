// The destination index against the PDF library's own page and name search.
#include "engine/DestinationPages.h"
#include "support/PdfBuilder.h"
#include "support/TextCaptureHarness.h"

#include <gtest/gtest.h>

#include <poppler/Catalog.h>
#include <poppler/PDFDoc.h>
#include <poppler/goo/GooString.h>

#include <thread>
#include <vector>

namespace folivex::engine {
namespace {

// Writes a five-page file and gives its path.
std::string fivePages(std::vector<int>& pageObjects, int& otherObject) {
    testing::PdfBuilder pdf;
    for (int i = 0; i < 5; ++i) pageObjects.push_back(pdf.addPage(""));
    otherObject = pdf.addObject("<< /Type /Font >>");
    // Named destinations, one of them on an object that is not a page.
    auto ref = [](int object) { return testing::PdfBuilder::ref(object); };
    pdf.addCatalogEntries("/Names << /Dests << /Names [(ch2) [" + ref(pageObjects[1]) + " /Fit] (intro) [" +
                          ref(pageObjects[2]) + " /XYZ 0 792 0] (lost) [" + ref(otherObject) + " /Fit]] >> >>");
    std::string file = testing::makeTestFolder("DestinationPages") + "/five.pdf";
    pdf.write(file);
    return file;
}

TEST(DestinationPages, AgreeWithTheLibrarysSearchAndKnowNoOtherObject) {
    std::vector<int> pageObjects;
    int otherObject = 0;
    std::unique_ptr<PDFDoc> document = testing::openPdf(fivePages(pageObjects, otherObject));
    ASSERT_TRUE(document);
    Catalog& catalog = *document->getCatalog();
    DestinationPages numbers;
    for (int page = 1; page <= 5; ++page) {
        Ref ref{pageObjects[size_t(page - 1)], 0};
        EXPECT_EQ(numbers.numberOf(ref, catalog), page);
        EXPECT_EQ(numbers.numberOf(ref, catalog), catalog.findPage(ref));
    }
    EXPECT_EQ(numbers.numberOf(Ref{otherObject, 0}, catalog), 0);
    EXPECT_EQ(numbers.numberOf(Ref{pageObjects[0], 1}, catalog), 0);  // same object, another generation
}

TEST(DestinationPages, NamesLeadWhereTheLibrarySaysOnEveryAsking) {
    std::vector<int> pageObjects;
    int otherObject = 0;
    std::unique_ptr<PDFDoc> document = testing::openPdf(fivePages(pageObjects, otherObject));
    ASSERT_TRUE(document);
    Catalog& catalog = *document->getCatalog();
    DestinationPages destinations;
    for (int asking = 0; asking < 2; ++asking) {
        EXPECT_EQ(destinations.pageOfName(GooString("intro"), catalog), 3);
        EXPECT_EQ(destinations.pageOfName(GooString("ch2"), catalog), 2);
        EXPECT_EQ(destinations.pageOfName(GooString("lost"), catalog), 0);  // a destination, on no page
        EXPECT_EQ(destinations.pageOfName(GooString("missing"), catalog), std::nullopt);
    }
}

// Readings of one file on several threads share one index; whichever asks
// first fills it, the others get the same answers.
TEST(DestinationPages, OneIndexServesSeveralReadingsOnThreads) {
    std::vector<int> pageObjects;
    int otherObject = 0;
    std::string file = fivePages(pageObjects, otherObject);
    std::unique_ptr<PDFDoc> first = testing::openPdf(file);
    ASSERT_TRUE(first);
    std::unique_ptr<PDFDoc> second = testing::openPdf(file);
    ASSERT_TRUE(second);
    DestinationPages shared;
    std::vector<int> found[2];
    auto ask = [&](PDFDoc* document, std::vector<int>& out) {
        for (int page = 5; page >= 1; --page) out.push_back(shared.numberOf(Ref{pageObjects[size_t(page - 1)], 0},
                                                                         *document->getCatalog()));
    };
    std::thread one(ask, first.get(), std::ref(found[0]));
    std::thread two(ask, second.get(), std::ref(found[1]));
    one.join();
    two.join();
    EXPECT_EQ(found[0], (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(found[1], found[0]);
}

}  // namespace
}  // namespace folivex::engine
