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

// A five-page file with named destinations, one of them on an object that
// is not a page, opened once by each test.
class DestinationPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::PdfBuilder pdf;
        for (int i = 0; i < 5; ++i) pageObjects_.push_back(pdf.addPage(""));
        otherObject_ = pdf.addObject("<< /Type /Font >>");
        auto ref = [](int object) { return testing::PdfBuilder::ref(object); };
        pdf.addCatalogEntries("/Names << /Dests << /Names [(ch2) [" + ref(pageObjects_[1]) + " /Fit] (intro) [" +
                              ref(pageObjects_[2]) + " /XYZ 0 792 0] (lost) [" + ref(otherObject_) + " /Fit]] >> >>");
        file_ = testing::makeTestFolder("DestinationPages") + "/five.pdf";
        pdf.write(file_);
        document_ = testing::openPdf(file_);
        ASSERT_TRUE(document_);
    }
    Ref pageRef(int page) const { return Ref{pageObjects_[size_t(page - 1)], 0}; }
    Catalog& catalog() { return *document_->getCatalog(); }
    PDFDoc& document() { return *document_; }

    std::vector<int> pageObjects_;
    int otherObject_ = 0;
    std::string file_;
    std::unique_ptr<PDFDoc> document_;
};

TEST_F(DestinationPagesTest, AgreeWithTheLibrarysSearchAndKnowNoOtherObject) {
    DestinationPages numbers;
    for (int page = 1; page <= 5; ++page) {
        EXPECT_EQ(numbers.numberOf(pageRef(page), document()), page);
        EXPECT_EQ(numbers.numberOf(pageRef(page), document()), catalog().findPage(pageRef(page)));
    }
    EXPECT_EQ(numbers.numberOf(Ref{otherObject_, 0}, document()), 0);
    EXPECT_EQ(numbers.numberOf(Ref{pageObjects_[0], 1}, document()), 0);  // same object, another generation
}

TEST_F(DestinationPagesTest, NamesLeadWhereTheLibrarySaysOnEveryAsking) {
    DestinationPages destinations;
    for (int asking = 0; asking < 2; ++asking) {
        EXPECT_EQ(destinations.pageOfName(GooString("intro"), document()), 3);
        EXPECT_EQ(destinations.pageOfName(GooString("ch2"), document()), 2);
        EXPECT_EQ(destinations.pageOfName(GooString("lost"), document()), 0);  // a destination, on no page
        EXPECT_EQ(destinations.pageOfName(GooString("missing"), document()), std::nullopt);
    }
}

// Readings of one file on several threads share one index; whichever asks
// first fills it, the others get the same answers.
TEST_F(DestinationPagesTest, OneIndexServesSeveralReadingsOnThreads) {
    std::unique_ptr<PDFDoc> second = testing::openPdf(file_);
    ASSERT_TRUE(second);
    DestinationPages shared;
    std::vector<int> found[2];
    auto ask = [&](PDFDoc* document, std::vector<int>& out) {
        for (int page = 5; page >= 1; --page) out.push_back(shared.numberOf(pageRef(page), *document));
    };
    std::thread one(ask, document_.get(), std::ref(found[0]));
    std::thread two(ask, second.get(), std::ref(found[1]));
    one.join();
    two.join();
    EXPECT_EQ(found[0], (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(found[1], found[0]);
}

}  // namespace
}  // namespace folivex::engine
