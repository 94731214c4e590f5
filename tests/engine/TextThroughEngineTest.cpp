// Text runs and the outline file as the engine's document API hands them
// out: the capture device forwards to text capture at the document's
// resolution.
#include "engine/FontNameMap.h"
#include "support/TextCaptureHarness.h"
#include "EngineFixture.h"

#include <gtest/gtest.h>

namespace folivex::engine {
namespace {

using testing::PageSetup;
using testing::PdfBuilder;

// Opens fixture PDFs through the engine's document API and checks what it hands out: text runs at
// a chosen resolution, marked-content state carried between pages, and the outline. A fixture is
// written to disk and opened, and its pages are extracted by number, counted from 1. The state
// belongs to the open document, so the order in which its pages are extracted affects the runs.
std::string mappedFace(std::string name) {
    FontNameMap().lookup(name);
    return name;
}

// The result points at runs and does not own them, so the page must outlive it.
std::vector<const TextRun*> runsOf(const PageContent& page) { return testing::textRuns(page); }

TEST(TextThroughEngine, RunsAreInPixelsOfTheDocumentResolution) {
    PdfBuilder pdf;
    PageSetup setup;
    setup.resources = "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+Times-Bold >> >>";
    pdf.addPage("BT /F1 12 Tf 1 0 0 1 100.6 591.6 Tm 0 0 1 rg (A) Tj 3 Tr (B) Tj 7 Tr (D) Tj 0 Tr "
                "0 1 -1 0 300 300 Tm (C) Tj ET",
                setup);
    // 144 dpi is two pixels per point, so positions and sizes are twice those in the content:
    // 100.6 gives 201.2.
    testing::Extraction extraction = testing::extractFixture(pdf, testing::testName(), 144);
    ASSERT_TRUE(extraction.page);
    std::vector<const TextRun*> runs = runsOf(*extraction.page);
    // The two hidden glyphs count as well, and the ASSERT guards the indexing below.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0]->x, 201);  // 201.2
    EXPECT_EQ(runs[0]->y, 401);  // (792 - 591.6) * 2 = 400.8
    EXPECT_EQ(runs[0]->size, 24);
    // 0.722 * 24 = 17.328, cut to 17.
    EXPECT_EQ(runs[0]->advance, 17);  // 722/1000 em
    EXPECT_EQ(runs[0]->bold, 1);
    EXPECT_EQ(runs[0]->faceName, mappedFace("Times"));
    EXPECT_EQ(runs[0]->color, makeColorWord(0, 0, 255));
    EXPECT_FALSE(runs[0]->hidden);
    // Invisible text (modes 3 and 7) is kept to be found, but hidden.
    EXPECT_EQ(runs[1]->text, u"B");
    EXPECT_TRUE(runs[1]->hidden);
    EXPECT_EQ(runs[2]->text, u"D");
    EXPECT_TRUE(runs[2]->hidden);
    EXPECT_EQ(runs[3]->orientation, 900);
    EXPECT_FALSE(runs[3]->hidden);
    // Upwards text advances up the page.
    EXPECT_NEAR(runs[3]->exactAdvance, 0, 1e-9);
    // Device y grows downwards, so an advance up the page is negative; here it is about -17.3, the
    // width of C at 24 px.
    EXPECT_LT(runs[3]->exactAdvanceY, -10);
}

TEST(TextThroughEngine, OpenPointTextSequenceReachesLaterPages) {
    PdfBuilder pdf;
    int map = pdf.addStream("", "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                                "1 begincodespacerange <00> <FF> endcodespacerange\n"
                                "1 beginbfchar <43> <3001> endbfchar\n"
                                "endcmap CMapName currentdict /CMap defineresource pop end end");
    PageSetup setup;
    setup.resources = "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode " +
                      PdfBuilder::ref(map) + " >> >>";
    // This page opens the sequence and shows no text; the glyph to be turned is on the next page.
    pdf.addPage("/PointText << /Vertical true >> BDC", setup);
    pdf.addPage("BT /F1 16 Tf 100 592 Td (C) Tj ET", setup);
    std::string path = testing::writeFixture(pdf, testing::testName());
    testing::DocumentPtr document = testing::openFixture(path);
    ASSERT_TRUE(document);
    // The page itself is not looked at. It is extracted first because this is what opens the
    // sequence for the second page.
    testing::PagePtr first = testing::extractPage(*document, 1);
    testing::PagePtr second = testing::extractPage(*document, 2);
    ASSERT_TRUE(second);
    std::vector<const TextRun*> runs = runsOf(*second);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]->faceName, "@" + mappedFace("Helvetica"));
    EXPECT_EQ(runs[0]->orientation, 2700);

    // The sequence belongs to that document: another one, opened while the
    // first is still open, starts with none.
    testing::DocumentPtr other = testing::openFixture(path);
    ASSERT_TRUE(other);
    // Page 1 of this document is never extracted, so no sequence is open and the same glyph stays
    // horizontal.
    testing::PagePtr alone = testing::extractPage(*other, 2);
    ASSERT_TRUE(alone);
    runs = runsOf(*alone);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]->orientation, 0);
}

TEST(TextThroughEngine, OutlineOfTheOpenDocument) {
    PdfBuilder pdf;
    int page = pdf.addPage("");
    // The outline root and its entry refer to each other, so their numbers must be known in
    // advance. The null object gives the current number and the next two follow it; adding another
    // object in between would break the references.
    int outlines = pdf.addObject("null") + 1;
    pdf.addObject("<< /First " + PdfBuilder::ref(outlines + 1) + " /Last " + PdfBuilder::ref(outlines + 1) +
                  " /Count 1 >>");
    // The title is UTF-16 with a byte order mark and holds the single character U+00E9.
    pdf.addObject("<< /Title <FEFF00E9> /Parent " + PdfBuilder::ref(outlines) + " /Dest [" + PdfBuilder::ref(page) +
                  " /XYZ 0 792 0] >>");
    pdf.addCatalogEntries("/Outlines " + PdfBuilder::ref(outlines));
    testing::DocumentPtr document = testing::openFixture(testing::writeFixture(pdf, testing::testName()));
    ASSERT_TRUE(document);
    std::vector<OutlineEntry> outline = document->outline();
    ASSERT_EQ(outline.size(), 1u);
    // The title comes out as UTF-8, C3 A9. The 792 is the top given in /XYZ, still in PDF units
    // and not turned into a device position.
    EXPECT_EQ(outlineLine(outline[0]), "\xC3\xA9<>,1,0,792,0,0,0,1,1,0\n");
}

}  // namespace
}  // namespace folivex::engine
