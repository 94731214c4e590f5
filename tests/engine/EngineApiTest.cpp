// The document interface: opening, page numbers, link requests, lifetimes
// and every kind of unusable input.
#include "engine/EngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace folivex::engine;
using namespace folivex::testing;

namespace {

PdfBuilder threePages() {
    PdfBuilder pdf;
    PageSetup withLink;
    withLink.annotations = {"<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /A << /S /URI /URI (http://a.b/) >> >>"};
    pdf.addPage("");
    pdf.addPage("");
    pdf.addPage("", withLink);
    return pdf;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

TEST(EngineApiTest, PageCountAndPageRange) {
    DocumentPtr document = openFixture(writeFixture(threePages(), testName()));
    ASSERT_TRUE(document);
    EXPECT_EQ(getPageCount(document.get()), 3);
    EXPECT_EQ(extractPage(document.get(), 0), nullptr);
    EXPECT_EQ(extractPage(document.get(), 4), nullptr);
    EXPECT_EQ(extractPage(document.get(), -1), nullptr);
    PagePtr last(extractPage(document.get(), 3));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->pageNumber, 3);
    EXPECT_EQ(last->pageCount, 3);
    EXPECT_EQ(last->resolution, 72);
    EXPECT_FLOAT_EQ(last->pdfVersion, 1.4f);
}

TEST(EngineApiTest, LinksAnswerOnlyForThePageJustExtracted) {
    DocumentPtr document = openFixture(writeFixture(threePages(), testName()));
    ASSERT_TRUE(document);
    EXPECT_EQ(getPageLinks(document.get(), 3), nullptr);  // nothing extracted yet
    PagePtr second(extractPage(document.get(), 2));
    EXPECT_EQ(getPageLinks(document.get(), 3), nullptr);
    LinksPtr none(getPageLinks(document.get(), 2));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    PagePtr third(extractPage(document.get(), 3));
    LinksPtr first(getPageLinks(document.get(), 3));
    LinksPtr again(getPageLinks(document.get(), 3));
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->size(), 1u);
    EXPECT_EQ(again->size(), 1u);
    EXPECT_EQ(getPageLinks(document.get(), 2), nullptr);
}

TEST(EngineApiTest, RecordsOutliveTheDocument) {
    std::string path = writeFixture(threePages(), testName());
    DocumentPtr document = openFixture(path);
    ASSERT_TRUE(document);
    PagePtr page(extractPage(document.get(), 3));
    LinksPtr links(getPageLinks(document.get(), 3));
    document.reset();
    ASSERT_TRUE(page && links);
    EXPECT_EQ(page->elements.size(), 5u);  // page clip and the link's border
    EXPECT_EQ(links->at(0).target, "actionURI:http://a.b/");

    DocumentPtr reopened = openFixture(path);  // a second open after the close works
    EXPECT_TRUE(reopened);
}

TEST(EngineApiTest, OneDocumentAtATime) {
    std::string path = writeFixture(threePages(), testName());
    DocumentPtr first = openFixture(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(openDocument(path.c_str(), nullptr, nullptr, 72), nullptr);
    first.reset();
    EXPECT_TRUE(openFixture(path));
}

TEST(EngineApiTest, InvalidHandlesAnswerNothing) {
    alignas(std::max_align_t) unsigned char zeroes[256] = {};
    for (PdfDocHandle* handle : {static_cast<PdfDocHandle*>(nullptr), reinterpret_cast<PdfDocHandle*>(zeroes)}) {
        char buffer[64] = {};
        EXPECT_EQ(getPageCount(handle), -1);
        EXPECT_EQ(extractPage(handle, 1), nullptr);
        EXPECT_EQ(getPageLinks(handle, 1), nullptr);
        EXPECT_EQ(getOutlineFile(handle, buffer, sizeof buffer), 0);
        closeDocument(handle);
    }
    freePage(nullptr);
    freeLinks(nullptr);
}

TEST(EngineApiTest, OutlineRequestWithoutBufferAnswersZero) {
    DocumentPtr document = openFixture(writeFixture(threePages(), testName()));
    ASSERT_TRUE(document);
    char buffer[16];
    EXPECT_EQ(getOutlineFile(document.get(), nullptr, 16), 0);
    EXPECT_EQ(getOutlineFile(document.get(), buffer, 0), 0);
}

TEST(EngineApiTest, HeaderVersionIsReadWhereverItIsInTheFirstKilobyte) {
    std::string folder = makeTestFolder(testName());
    PdfBuilder pdf;
    pdf.setVersion("1.7");
    pdf.addPage("");
    std::string bytes = pdf.build();

    writeBytes(folder + "/late.pdf", std::string(500, ' ') + bytes);
    DocumentPtr late = openFixture(folder + "/late.pdf");
    ASSERT_TRUE(late);
    PagePtr latePage(extractPage(late.get(), 1));
    ASSERT_TRUE(latePage);
    EXPECT_FLOAT_EQ(latePage->pdfVersion, 1.7f);
    late.reset();

    std::string headless = bytes;
    headless.replace(0, 5, "%XXX-");
    writeBytes(folder + "/headless.pdf", headless);
    DocumentPtr noHeader = openFixture(folder + "/headless.pdf");
    ASSERT_TRUE(noHeader);
    PagePtr page(extractPage(noHeader.get(), 1));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->pdfVersion, 0.0f);
}

struct BadInput {
    const char* name;
    std::string bytes;  // written to the file; "<missing>" and "<folder>" are special
};

class UnreadableDocumentTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(UnreadableDocumentTest, OpenAnswersNone) {
    std::string folder = makeTestFolder(testName());
    std::string path = folder + "/input.pdf";
    const std::string& bytes = GetParam().bytes;
    if (bytes == "<folder>") {
        std::filesystem::create_directory(path);
    } else if (bytes != "<missing>") {
        writeBytes(path, bytes);
    }
    DocumentPtr document = openFixture(path);
    EXPECT_EQ(document, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableDocumentTest,
    ::testing::Values(BadInput{"Missing", "<missing>"}, BadInput{"Folder", "<folder>"}, BadInput{"Empty", ""},
                      BadInput{"PlainText", "hello, this is no PDF\n"},
                      BadInput{"HeaderOnly", "%PDF-1.4\n%%EOF\n"},
                      BadInput{"Truncated", threePages().build().substr(0, 200)},
                      BadInput{"NoPages", PdfBuilder().build()}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

TEST(OpenArgumentsTest, MissingNameOrResolutionAnswersNone) {
    std::string path = writeFixture(threePages(), testName());
    EXPECT_EQ(openDocument(nullptr, nullptr, nullptr, 72), nullptr);
    EXPECT_EQ(openDocument("", nullptr, nullptr, 72), nullptr);
    EXPECT_EQ(openDocument(path.c_str(), nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(openDocument(path.c_str(), nullptr, nullptr, -100), nullptr);
}

TEST(EncryptedDocumentTest, OpensOnlyWithAPassword) {
    std::string folder = makeTestFolder(testName());
    std::string plain = folder + "/plain.pdf";
    std::string locked = folder + "/locked.pdf";
    threePages().write(plain);
    std::string command = "qpdf --encrypt usersecret ownersecret 256 -- '" + plain + "' '" + locked + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "qpdf is not installed";

    EXPECT_EQ(openFixture(locked), nullptr);
    EXPECT_EQ(openFixture(locked, 72, "wrong", "wrong"), nullptr);
    EXPECT_EQ(openFixture(locked, 72, "", ""), nullptr);
    for (auto [owner, user] : {std::pair{"", "usersecret"}, std::pair{"usersecret", "usersecret"},
                               std::pair{"ownersecret", ""}, std::pair{"ownersecret", "ownersecret"}}) {
        SCOPED_TRACE(std::string(owner) + "/" + user);
        DocumentPtr document = openFixture(locked, 72, owner, user);
        ASSERT_TRUE(document);
        EXPECT_EQ(getPageCount(document.get()), 3);
        PagePtr page(extractPage(document.get(), 3));
        ASSERT_TRUE(page);
        LinksPtr links(getPageLinks(document.get(), 3));
        ASSERT_TRUE(links);
        ASSERT_EQ(links->size(), 1u);
        EXPECT_EQ(links->at(0).target, "actionURI:http://a.b/");
    }
}
