// The document interface: opening, page numbers, links, lifetimes and
// every kind of unusable input with its failure kind.
#include "engine/EngineFixture.h"
#include "engine/FileBytes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace folivex;
using namespace folivex::engine;
using namespace folivex::testing;

namespace {

// Only the last of the three empty pages carries a link annotation. The tests rely on that order:
// page 2 must come without links, page 3 with exactly one, and 3 is the highest page number there
// is.
PdfBuilder threePages() {
    PdfBuilder pdf;
    PageSetup withLink;
    withLink.annotations = {"<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /A << /S /URI /URI (http://a.b/) >> >>"};
    pdf.addPage("");
    pdf.addPage("");
    pdf.addPage("", withLink);
    return pdf;
}

// The stream is a temporary, closed at the end of the statement, so the bytes can be read back as
// soon as the function returns. Binary mode keeps line ends and zero bytes as given, and
// truncation drops what the file held before, which matters when a test overwrites a PDF.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

TEST(EngineApiTest, PageCountAndPageRange) {
    DocumentPtr document = openFixture(writeFixture(threePages(), testName()));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->pageCount(), 3);
    // Pages count from 1, so with three pages 0 and 4 are the nearest numbers outside the range on
    // either side.
    for (int32_t outside : {0, 4, -1}) {
        platform::Result<ExtractedPage> page = document->extract(outside);
        ASSERT_FALSE(page.ok()) << outside;
        EXPECT_EQ(page.failure().kind, platform::FailureKind::BadPage);
        EXPECT_FALSE(page.failure().message.empty());
    }
    // A refused page number leaves the document usable: the same object still gives page 3
    // afterwards.
    PagePtr last = extractPage(*document, 3);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->pageNumber, 3);
    EXPECT_EQ(last->pageCount, 3);
    // openFixture was given no resolution, so 72 is its default; 1.4 is likewise what PdfBuilder
    // writes when setVersion is not called.
    EXPECT_EQ(last->resolution, 72);
    EXPECT_FLOAT_EQ(last->pdfVersion, 1.4f);
}

// Page 2 is read before and after page 3. The first reading shows that it has no links of its own,
// so a link in the second reading could only be left over from page 3.
TEST(EngineApiTest, LinksComeWithTheirPage) {
    DocumentPtr document = openFixture(writeFixture(threePages(), testName()));
    ASSERT_TRUE(document);
    platform::Result<ExtractedPage> second = document->extract(2);
    ASSERT_TRUE(second.ok());
    EXPECT_TRUE(second->links.empty());
    platform::Result<ExtractedPage> third = document->extract(3);
    ASSERT_TRUE(third.ok());
    ASSERT_EQ(third->links.size(), 1u);
    EXPECT_EQ(linkTargetText(third->links[0].target), "actionURI:http://a.b/");
    EXPECT_EQ(third->skippedOperations, 0);
    platform::Result<ExtractedPage> secondAgain = document->extract(2);  // the third page's links are gone
    ASSERT_TRUE(secondAgain.ok());
    EXPECT_TRUE(secondAgain->links.empty());
    EXPECT_EQ(third->links.size(), 1u);  // and the page taken before keeps its own
}

// An extracted page must own all it holds: the document is destroyed before anything in the page
// is looked at, so a reference back into the document would dangle here.
TEST(EngineApiTest, RecordsOutliveTheDocument) {
    std::string path = writeFixture(threePages(), testName());
    DocumentPtr document = openFixture(path);
    ASSERT_TRUE(document);
    platform::Result<ExtractedPage> page = document->extract(3);
    document.reset();
    ASSERT_TRUE(page.ok());
    EXPECT_EQ(page->content.elements.size(), 5u);  // page clip and the link's border
    EXPECT_EQ(linkTargetText(page->links.at(0).target), "actionURI:http://a.b/");

    DocumentPtr reopened = openFixture(path);  // a second open after the close works
    EXPECT_TRUE(reopened);
}

// Two documents on one file are used in turn, and one is closed before the other. State shared
// between them would show as a wrong width or as a failed extraction after the first has gone.
TEST(EngineApiTest, SeveralDocumentsAtOnce) {
    std::string path = writeFixture(threePages(), testName());
    DocumentPtr first = openFixture(path);
    DocumentPtr second = openFixture(path, 144);
    ASSERT_TRUE(first && second);
    PagePtr fromSecond = extractPage(*second, 3);
    PagePtr fromFirst = extractPage(*first, 3);
    ASSERT_TRUE(fromFirst && fromSecond);
    // 144 dpi against 72: the same page must come out exactly twice as wide in pixels.
    EXPECT_EQ(fromFirst->width * 2, fromSecond->width);
    first.reset();
    EXPECT_TRUE(extractPage(*second, 1));
}

// A PDF without an outline is an ordinary case, answered with an empty list and not with a
// failure.
TEST(EngineApiTest, DocumentWithoutOutlineHasNoItems) {
    DocumentPtr document = openFixture(writeFixture(threePages(), testName()));
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->outline().empty());
}

TEST(EngineApiTest, HeaderVersionIsReadWhereverItIsInTheFirstKilobyte) {
    std::string folder = makeTestFolder(testName());
    PdfBuilder pdf;
    // 1.7 differs from the builder's default of 1.4, so the value read back can only come from
    // this header.
    pdf.setVersion("1.7");
    pdf.addPage("");
    std::string bytes = pdf.build();
    // The 500 spaces move the header, and with it every byte position in the file, yet the
    // document must still open.
    writeBytes(folder + "/late.pdf", std::string(500, ' ') + bytes);
    std::string headless = bytes;
    // The replacement is as long as the "%PDF-" it overwrites, so everything behind it keeps its
    // byte position and only the header is lost.
    headless.replace(0, 5, "%XXX-");
    writeBytes(folder + "/headless.pdf", headless);

    for (FileReading reading : {FileReading::Streamed, FileReading::Whole}) {
        SCOPED_TRACE(int(reading));
        platform::Result<Document> late = Document::open(folder + "/late.pdf", {}, 72, reading);
        ASSERT_TRUE(late.ok());
        EXPECT_FLOAT_EQ(late->pdfVersion(), 1.7f);
        platform::Result<Document> noHeader = Document::open(folder + "/headless.pdf", {}, 72, reading);
        ASSERT_TRUE(noHeader.ok());
        // Version 0 means that no header was found. That alone does not make a file unusable: it
        // opens, and its pages carry the same 0.
        EXPECT_EQ(noHeader->pdfVersion(), 0.0f);
        platform::Result<ExtractedPage> page = noHeader->extract(1);
        ASSERT_TRUE(page.ok());
        EXPECT_EQ(page->content.pdfVersion, 0.0f);
    }
}

// A document read whole, and every document opened again from it, read
// the bytes of the first opening: the file may change or go meanwhile.
TEST(EngineApiTest, AWholeReadingOutlivesItsFile) {
    std::string path = writeFixture(threePages(), testName());
    platform::Result<Document> document = Document::open(path, {}, 72, FileReading::Whole);
    ASSERT_TRUE(document.ok());
    // From here on the path holds plain text, so a reopening that went back to the file would fail
    // with NotPdf.
    writeBytes(path, "hello, this is no PDF any more\n");
    platform::Result<Document> again = document->reopener().open();
    ASSERT_TRUE(again.ok());
    platform::Result<ExtractedPage> third = again->extract(3);
    ASSERT_TRUE(third.ok());
    EXPECT_EQ(linkTargetText(third->links.at(0).target), "actionURI:http://a.b/");
    std::filesystem::remove(path);
    EXPECT_TRUE(document->extract(3).ok());
    // A new opening by path fails, which shows that the file is really gone and that the
    // extraction above did not need it.
    EXPECT_EQ(Document::open(path, {}, 72, FileReading::Whole).failure().kind, platform::FailureKind::CannotRead);
}

TEST(FileBytesTest, TheWholeFileOrNothing) {
    std::string folder = makeTestFolder(testName());
    // The zero byte is built by count because a literal would end at it. With 9 + 3000 + 1 + 3
    // bytes the file has 3013, so a limit of 3013 is accepted below and 3012 refused.
    std::string bytes = "%PDF-1.4\n" + std::string(3000, 'x') + std::string(1, '\0') + "end";
    writeBytes(folder + "/file.pdf", bytes);
    std::shared_ptr<const FileBytes> read = FileBytes::read(folder + "/file.pdf", bytes.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->view(), bytes);
    EXPECT_FALSE(FileBytes::read(folder + "/file.pdf", bytes.size() - 1));  // over the limit
    EXPECT_FALSE(FileBytes::read(folder + "/missing.pdf", bytes.size()));
    EXPECT_FALSE(FileBytes::read(folder, bytes.size()));  // a folder
    writeBytes(folder + "/empty.pdf", "");
    // An empty file is a successful reading: the pointer is set and its view is empty, whereas a
    // failure gives a null pointer.
    ASSERT_TRUE(FileBytes::read(folder + "/empty.pdf", 10));
    EXPECT_TRUE(FileBytes::read(folder + "/empty.pdf", 10)->view().empty());
}

// One unusable input and the failure it must cause. The name becomes part of the test's name,
// where GoogleTest allows only letters, digits and underscores.
struct BadInput {
    const char* name;
    std::string bytes;  // written to the file; "<missing>" and "<folder>" are special
    platform::FailureKind kind;
};

class UnreadableDocumentTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(UnreadableDocumentTest, OpenFailsWithItsKind) {
    std::string folder = makeTestFolder(testName());
    std::string path = folder + "/input.pdf";
    const std::string& bytes = GetParam().bytes;
    // For "<missing>" neither branch runs, so nothing exists at the path when it is opened.
    if (bytes == "<folder>") {
        std::filesystem::create_directory(path);
    } else if (bytes != "<missing>") {
        writeBytes(path, bytes);
    }
    // Both ways of reading must report the same kind, although they reach the file differently.
    for (FileReading reading : {FileReading::Streamed, FileReading::Whole}) {
        platform::Result<Document> document = Document::open(path, {}, 72, reading);
        ASSERT_FALSE(document.ok());
        EXPECT_EQ(document.failure().kind, GetParam().kind) << int(reading);
        // The message has to name the file, whatever the failure.
        EXPECT_NE(document.failure().message.find(path), std::string::npos) << document.failure().message;
    }
}

using platform::FailureKind;
// CannotRead is kept for a path where nothing exists; a folder counts as NotPdf, although
// FileBytes::read answers both with null. A sound file without pages has a kind of its own.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableDocumentTest,
    ::testing::Values(BadInput{"Missing", "<missing>", FailureKind::CannotRead},
                      BadInput{"Folder", "<folder>", FailureKind::NotPdf}, BadInput{"Empty", "", FailureKind::NotPdf},
                      BadInput{"PlainText", "hello, this is no PDF\n", FailureKind::NotPdf},
                      BadInput{"HeaderOnly", "%PDF-1.4\n%%EOF\n", FailureKind::NotPdf},
                      BadInput{"Truncated", threePages().build().substr(0, 200), FailureKind::NotPdf},
                      BadInput{"NoPages", PdfBuilder().build(), FailureKind::NoPages}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

TEST(OpenArgumentsTest, MissingNameOrResolutionIsBadInput) {
    std::string path = writeFixture(threePages(), testName());
    // Each pair has one thing wrong: an empty name with a valid resolution, then a valid path with
    // a resolution of zero, below zero, or one above the limit.
    for (auto [name, resolution] : {std::pair{std::string(), 72}, std::pair{path, 0}, std::pair{path, -100},
                                    std::pair{path, Document::MaxResolution + 1}}) {
        platform::Result<Document> document = Document::open(name, {}, resolution);
        ASSERT_FALSE(document.ok()) << resolution;
        EXPECT_EQ(document.failure().kind, platform::FailureKind::BadInput);
    }
    // The limit itself is still allowed.
    EXPECT_TRUE(Document::open(path, {}, Document::MaxResolution).ok());
}

TEST(EncryptedDocumentTest, OpensOnlyWithAPassword) {
    std::string folder = makeTestFolder(testName());
    std::string plain = folder + "/plain.pdf";
    std::string locked = folder + "/locked.pdf";
    threePages().write(plain);
    std::string command = "qpdf --encrypt usersecret ownersecret 256 -- '" + plain + "' '" + locked + "' 2>/dev/null";
    // The command's status is nonzero when qpdf is absent or fails; the test is then skipped.
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "qpdf is not installed";

    // No password and a wrong one are refused with the same kind.
    for (auto [owner, user] : {std::pair{"", ""}, std::pair{"wrong", "wrong"}}) {
        platform::Result<Document> refused = Document::open(locked, {owner, user}, 72);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.failure().kind, platform::FailureKind::NeedsPassword);
    }
    // One fitting password is enough: the user's password in the owner's place does no harm as
    // long as it also stands in the user's, and the owner's opens the file alone.
    for (auto [owner, user] : {std::pair{"", "usersecret"}, std::pair{"usersecret", "usersecret"},
                               std::pair{"ownersecret", ""}, std::pair{"ownersecret", "ownersecret"}}) {
        SCOPED_TRACE(std::string(owner) + "/" + user);
        DocumentPtr document = openFixture(locked, 72, owner, user);
        ASSERT_TRUE(document);
        EXPECT_EQ(document->pageCount(), 3);
        platform::Result<ExtractedPage> page = document->extract(3);
        ASSERT_TRUE(page.ok());
        ASSERT_EQ(page->links.size(), 1u);
        // Strings in an encrypted PDF are encrypted too, so a readable link target shows that the
        // page was really decrypted.
        EXPECT_EQ(linkTargetText(page->links[0].target), "actionURI:http://a.b/");
    }
}

TEST(DocumentFactsTest, VersionFirstPageSizeCountAndPermissions) {
    std::string folder = makeTestFolder(testName());
    PdfBuilder pdf;
    PageSetup cropped;
    // The box runs from x 10 to 110 and from y 20 to 220, so the size is 100 by 200; applying the
    // rotation would swap the two.
    cropped.cropBox = "[10 20 110 220]";
    cropped.rotate = 90;  // not applied to the size
    pdf.addPage("", cropped);
    pdf.addPage("");
    std::string plain = folder + "/plain.pdf";
    pdf.write(plain);
    DocumentPtr document = openFixture(plain);
    ASSERT_TRUE(document);
    DocumentFacts facts = document->facts();
    EXPECT_FLOAT_EQ(facts.pdfVersion, 1.4f);
    EXPECT_EQ(facts.pageCount, 2);
    EXPECT_DOUBLE_EQ(facts.firstPageWidth, 100);
    EXPECT_DOUBLE_EQ(facts.firstPageHeight, 200);
    EXPECT_TRUE(facts.mayPrint && facts.mayChange && facts.mayCopy && facts.mayAddNotes);

    std::string locked = folder + "/locked.pdf";
    std::string command = "qpdf --encrypt usersecret ownersecret 256 --print=none --modify=none --extract=n "
                          "--annotate=n -- '" +
                          plain + "' '" + locked + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "qpdf is not installed";
    // An owner's password normally lifts the restrictions, but facts() must report the same limits
    // for both.
    for (const char* password : {"usersecret", "ownersecret"}) {  // the owner's rights are not counted
        SCOPED_TRACE(password);
        DocumentPtr restricted = openFixture(locked, 72, password, password);
        ASSERT_TRUE(restricted);
        DocumentFacts limits = restricted->facts();
        EXPECT_FALSE(limits.mayPrint || limits.mayChange || limits.mayCopy || limits.mayAddNotes);
    }
}

TEST(EngineApiTest, LanguageComesFromTheCatalog) {
    struct Case {
        const char* entry;
        std::string language;
    };
    // The entry goes into the catalog as written. In the second case FEFF marks UTF-16, and 0065
    // 006E 002D 0047 0042 are the letters of "en-GB". An entry that cannot be used gives an empty
    // language, as a missing one does.
    const Case cases[] = {
        {"/Lang (de-CH)", "de-CH"},
        {"/Lang <FEFF0065006E002D00470042>", "en-GB"},  // UTF-16 with ASCII only
        {"/Lang <FEFF00E9>", ""},                       // UTF-16 beyond ASCII is no language tag
        {"/Lang /en", ""},                              // a name, not a string
        {"", ""},
    };
    for (const Case& c : cases) {
        PdfBuilder pdf;
        pdf.addPage("");
        pdf.addCatalogEntries(c.entry);
        DocumentPtr document = openFixture(writeFixture(pdf, testName()));
        ASSERT_TRUE(document) << c.entry;
        EXPECT_EQ(document->language(), c.language) << c.entry;
    }
}
