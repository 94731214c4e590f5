// The page tree read directly against the PDF library's own page list.
#include "engine/PageObjects.h"
#include "support/PdfBuilder.h"
#include "support/TextCaptureHarness.h"

#include <gtest/gtest.h>

#include <poppler/Catalog.h>
#include <poppler/PDFDoc.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace folivex::engine {
namespace {

// Compares the page references that readPageObjects collects from a PDF's page tree with the ones
// Poppler's Catalog gives for the same file. readsAsTheLibrary does the comparison: a differing
// list fails the running test, while a tree that readPageObjects declines only makes it return
// false. One test feeds it generated trees from a table that says which must be read and which
// declined. The other feeds it the PDFs of a corpus folder, where only two named documents have to
// be read.
std::vector<Ref> libraryPageObjects(PDFDoc& document) {
    std::vector<Ref> pages;
    Catalog& catalog = *document.getCatalog();
    for (int number = 1; number <= catalog.getNumPages(); ++number) {
        const Ref* ref = catalog.getPageRef(number);
        // A page without a reference gets an invalid Ref rather than being skipped, so entry i
        // stays page i + 1.
        pages.push_back(ref != nullptr ? *ref : Ref::INVALID());
    }
    return pages;
}

// Reads the tree of `file` both ways; a tree read here must be the
// library's page for page. Returns whether it was read here.
bool readsAsTheLibrary(const std::string& file, const std::string& password = {}) {
    // Each side opens its own document, so objects the Catalog loads while listing pages are not
    // already there for the direct read.
    std::unique_ptr<PDFDoc> ours = testing::openPdf(file, password);
    std::unique_ptr<PDFDoc> library = testing::openPdf(file, password);
    if (!ours || !library) return false;
    std::optional<std::vector<Ref>> read = readPageObjects(*ours->getXRef(), ours->getCatalog()->getNumPages());
    if (read) {
        // A differing list is reported here as a failure; the return value still only says that
        // the tree was read.
        EXPECT_EQ(*read, libraryPageObjects(*library)) << file;
    }
    return read.has_value();
}

struct TreeCase {
    const char* name;
    // Adds pages and returns the root node's body; `page` adds a page
    // with extra dictionary entries and returns its object number.
    std::function<std::string(testing::PdfBuilder&, const std::function<int(std::string)>& page)> tree;
    // False means readPageObjects must return nothing for this tree; its pages are then not
    // compared.
    bool readHere;
};

std::string ref(int object) { return testing::PdfBuilder::ref(object); }
std::string pagesNode(const std::string& kids, int count) {
    return "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>";
}

const TreeCase treeCases[] = {
    {"nested nodes, inherited attributes, a page listed twice",
     [](testing::PdfBuilder& pdf, const auto& page) {
         // Count 4 is first, second, third and first again, so the same reference must appear
         // twice in the list.
         int first = page(""), second = page(""), third = page("");
         int inner = pdf.addObject("<< /Type /Pages /Kids [" + ref(second) + " " + ref(third) +
                                   "] /Count 2 /Rotate 90 /MediaBox [0 0 100 100] >>");
         return pagesNode(ref(first) + " " + ref(inner) + " " + ref(first), 4);
     },
     true},
    {"a page with Kids but typed as a page",
     [](testing::PdfBuilder&, const auto& page) {
         // The Type entry decides: this stays a single page although it has a Kids array.
         int odd = page("/Kids []");
         return pagesNode(ref(odd), 1);
     },
     true},
    {"a kid written in place, not as an object",
     [](testing::PdfBuilder&, const auto& page) {
         // The second kid has no object number, so there is no reference to list for it.
         int first = page("");
         return pagesNode(ref(first) + " << /Type /Page /MediaBox [0 0 10 10] >>", 2);
     },
     false},
    {"a node whose kid is the root",
     [](testing::PdfBuilder& pdf, const auto& page) {
         // The root leads to inner and inner back to the root, a loop that a plain walk down the
         // Kids would never leave.
         int first = page("");
         int inner = pdf.addObject(pagesNode(ref(testing::PdfBuilder::pageTreeObject()), 1));
         return pagesNode(ref(first) + " " + ref(inner), 2);
     },
     false},
    {"a count larger than the pages",
     [](testing::PdfBuilder&, const auto& page) { return pagesNode(ref(page("")) + " " + ref(page("")), 3); }, false},
    {"a count smaller than the pages",
     [](testing::PdfBuilder&, const auto& page) { return pagesNode(ref(page("")) + " " + ref(page("")), 1); }, false},
    {"a page whose contents are a number",
     [](testing::PdfBuilder&, const auto& page) {
         int first = page("");
         return pagesNode(ref(first) + " " + ref(page("/Contents 7")), 2);
     },
     false},
    {"a node whose Kids is not an array",
     [](testing::PdfBuilder& pdf, const auto& page) {
         // The root's Count of 2 agrees with the 1 that inner claims, which leaves the Kids value
         // as the only odd thing.
         int first = page("");
         int inner = pdf.addObject("<< /Type /Pages /Kids 5 /Count 1 >>");
         return pagesNode(ref(first) + " " + ref(inner), 2);
     },
     false},
};

TEST(PageObjectsTest, PlainTreesAreReadAsTheLibraryDoesAndOddOnesAreLeftToIt) {
    const std::string folder = testing::makeTestFolder("PageObjects");
    int index = 0;
    for (const TreeCase& test : treeCases) {
        SCOPED_TRACE(test.name);
        testing::PdfBuilder pdf;
        // Adds the page object but does not link it into the tree: the case must put the returned
        // number in a Kids array. The root is named as Parent even for pages that end up under an
        // inner node.
        auto page = [&pdf](const std::string& extra) {
            int contents = pdf.addStream("", "");
            return pdf.addObject("<< /Type /Page /Parent " + ref(testing::PdfBuilder::pageTreeObject()) +
                                 " /MediaBox [0 0 612 792] /Contents " + ref(contents) + " " + extra + " >>");
        };
        pdf.setPageTree(test.tree(pdf, page));
        std::string file = folder + "/tree" + std::to_string(index++) + ".pdf";
        pdf.write(file);
        EXPECT_EQ(readsAsTheLibrary(file), test.readHere);
    }
}

// Every corpus document read here agrees with the library, and the plain
// long ones are read here.
TEST(PageObjectsTest, CorpusTreesAgreeWithTheLibrary) {
    const char* fromEnvironment = std::getenv("FOLIVEX_CORPUS_DIR");
    // An empty variable counts as unset and falls back to the folder compiled in.
    const std::string corpus = fromEnvironment != nullptr && *fromEnvironment ? fromEnvironment : FOLIVEX_CORPUS_DIR;
    if (!std::filesystem::exists(corpus + "/MANIFEST.tsv")) GTEST_SKIP() << "no corpus at " << corpus;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (entry.path().extension() != ".pdf") continue;
        SCOPED_TRACE(entry.path().filename().string());
        // The result is ignored because a corpus tree may be left to the library; only a differing
        // list fails here.
        readsAsTheLibrary(entry.path().string());
    }
    // Without these two, a reader that declined every tree would pass the loop above.
    EXPECT_TRUE(readsAsTheLibrary(corpus + "/sicp.pdf"));
    EXPECT_TRUE(readsAsTheLibrary(corpus + "/tracemonkey.pdf"));
}

}  // namespace
}  // namespace folivex::engine
