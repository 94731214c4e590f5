// Text runs of fixture pages, displayed by Poppler through TextCapture.
#include "engine/TextCapture.h"
#include "engine/TextCaptureState.h"
#include "support/PdfBuilder.h"
#include "support/TextCaptureHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace folivex::engine {
namespace {

using testing::PageSetup;
using testing::PdfBuilder;

// Builds small PDFs, displays them through Poppler at 72 dpi and compares the text runs that come
// out. Content streams and font dictionaries go into a PdfBuilder, capture() writes the file and
// gathers the runs page by page, and captureOnePage() shortens this for one page whose font is
// named F1. Expected face names go through mappedFace(), so they follow whatever config.ini maps
// them to. Marked-content state is carried from page to page within one capture, so the order of
// the pages matters to the PointText tests.
const std::string Helvetica = "/Type /Font /Subtype /Type1 /BaseFont /Helvetica";

// `fontDict` is the inside of a font dictionary, without its own angle brackets. The font is
// always named F1, so the content must select it with "/F1 ... Tf".
std::string fontResource(const std::string& fontDict) { return "/Font << /F1 << " + fontDict + " >> >>"; }

// Writes `pdf` and captures the text of every page.
// `finalState`, when given, receives the capture's state after the last page.
std::vector<std::vector<TextRun>> capture(const PdfBuilder& pdf, const std::string& name,
                                          TextCaptureState* finalState = nullptr) {
    // The name becomes the file name, so callers that capture several PDFs pass a different one
    // for each, as the damaged cases do with their index.
    std::string path = testing::makeTestFolder("TextCapture") + "/" + name + ".pdf";
    pdf.write(path);
    std::vector<std::vector<TextRun>> pages;
    // At 72 dpi one PDF point is one pixel, so the numbers in a content stream can be compared
    // with those of the runs without scaling.
    for (const auto& page : testing::captureTextPages(path, 72, {}, finalState)) {
        std::vector<TextRun> runs;
        // The runs are copied by value, so the result does not depend on how long the captured
        // pages live.
        for (const TextRun* run : testing::textRuns(*page)) runs.push_back(*run);
        pages.push_back(std::move(runs));
    }
    // One entry per captured page, also for a page without text: tests index the result by page.
    return pages;
}

// Runs come back in the order the content shows them, which the tests rely on when they compare by
// index.
std::vector<TextRun> captureOnePage(const std::string& fontDict, const std::string& content, const std::string& name) {
    PdfBuilder pdf;
    PageSetup setup;
    setup.resources = fontResource(fontDict);
    pdf.addPage(content, setup);
    auto pages = capture(pdf, name);
    // front() on an empty vector is undefined. With no page the caller gets no runs, and its check
    // of the run count fails instead of crashing.
    return pages.empty() ? std::vector<TextRun>{} : pages.front();
}

// The face the shipped config.ini gives a cleaned-up PDF name.
std::string mappedFace(std::string name) {
    // lookup() rewrites the name in place when it finds a pair and leaves it alone otherwise, so
    // an unmapped face comes back as given and the returned bool can be ignored.
    FontNameMap().lookup(name);
    return name;
}

// Position, advance and size are whole pixels, orientation is in tenths of a degree, and bold and
// italic are 0 or 1. `name` serves as both test name and file name, so it must be unique and hold
// only letters, digits and underscores, as GoogleTest demands.
struct GlyphCase {
    const char* name;
    std::string fontDict;
    std::string content;
    int32_t x, y, advance, size, bold, italic, orientation;
    std::string face;  // before mapping
};

class GlyphCases : public ::testing::TestWithParam<GlyphCase> {};

// Runs once for each GlyphCase below. Each content stream shows a single "A", so each must give
// exactly one run.
TEST_P(GlyphCases, RecordsPositionStyleAndAngle) {
    const GlyphCase& c = GetParam();
    std::vector<TextRun> runs = captureOnePage(c.fontDict, c.content, c.name);
    // Must be an ASSERT: front() below is undefined when there is no run.
    ASSERT_EQ(runs.size(), 1u);
    const TextRun& run = runs.front();
    // Positions of horizontal fonts are rounded: 100.6 gives 101, and 792 - 591.6 = 200.4 gives
    // 200.
    EXPECT_EQ(run.x, c.x);
    EXPECT_EQ(run.y, c.y);
    // Advances are cut, not rounded: 8.664 gives 8 and 6.67 gives 6. This is the advance along
    // device x, so text turned by 90 degrees has 0.
    EXPECT_EQ(run.advance, c.advance);
    // The size is cut too. The matrix of MinusTwoDegrees has a length just under 1 (0.99939² +
    // 0.034899² = 0.999998), so a 10 px font comes out as 9, and half a pixel comes out as 0.
    EXPECT_EQ(run.size, c.size);
    // Bold can come from the name or from the descriptor. Flags 262240 is 262144 + 64 + 32, the
    // PDF bits for force-bold, italic and nonsymbolic, so "Foo" is bold and italic though its name
    // says neither.
    EXPECT_EQ(run.bold, c.bold);
    // A sheared text matrix is enough for italic: with (1 0 0.3 1) plain Helvetica counts as
    // italic.
    EXPECT_EQ(run.italic, c.italic);
    // Angles run counterclockwise and stay within one turn: a baseline falling by 2 degrees gives
    // 3580, not -20.
    EXPECT_EQ(run.orientation, c.orientation);
    // `face` is the cleaned name without subset prefix or bold suffix. The run holds the name
    // after mapping, so the same mapping is applied here.
    EXPECT_EQ(run.faceName, mappedFace(c.face));
    EXPECT_EQ(testing::runUtf8(run), "A");
}

// Page height 792 pt at 72 dpi: device y = 792 - user y.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, GlyphCases,
    ::testing::Values(
        // Times-Bold "A" is 722/1000 em wide: 8.664 px at 12 px.
        GlyphCase{"SubsetBoldRoundsSimpleFont", "/Type /Font /Subtype /Type1 /BaseFont /ABCDEF+Times-Bold",
                  "BT /F1 12 Tf 1 0 0 1 100.6 591.6 Tm (A) Tj ET", 101, 200, 8, 12, 1, 0, 0, "Times"},
        // The bold suffix cuts the face name; "Oblique" sets italic without cutting it.
        GlyphCase{"BoldObliqueIsBoldItalic", "/Type /Font /Subtype /Type1 /BaseFont /Helvetica-BoldOblique",
                  "BT /F1 10 Tf 1 0 0 1 50 692 Tm (A) Tj ET", 50, 100, 7, 10, 1, 1, 0, "Helvetica"},
        GlyphCase{"Rotated90", Helvetica, "BT /F1 10 Tf 0 1 -1 0 50 692 Tm (A) Tj ET", 50, 100, 0, 10, 0, 0, 900,
                  "Helvetica"},
        GlyphCase{"MinusTwoDegrees", Helvetica, "BT /F1 10 Tf 0.99939 -0.034899 0.034899 0.99939 50 692 Tm (A) Tj ET",
                  50, 100, 6, 9, 0, 0, 3580, "Helvetica"},
        GlyphCase{"ShearIsItalic", Helvetica, "BT /F1 10 Tf 1 0 0.3 1 50 692 Tm (A) Tj ET", 50, 100, 6, 10, 0, 1, 0,
                  "Helvetica"},
        GlyphCase{"HalfPixelFontHasSizeZero", Helvetica, "BT /F1 0.5 Tf 1 0 0 1 50 692 Tm (A) Tj ET", 50, 100, 0, 0, 0,
                  0, 0, "Helvetica"},
        GlyphCase{"FontWithoutNameIsCourier", "/Type /Font /Subtype /Type1", "BT /F1 10 Tf 1 0 0 1 50 692 Tm (A) Tj ET",
                  50, 100, 7, 10, 0, 0, 0, "Courier"},
        GlyphCase{"ForceBoldAndItalicFlags",
                  "/Type /Font /Subtype /TrueType /BaseFont /Foo /FirstChar 65 /LastChar 65 /Widths [500] "
                  "/FontDescriptor << /Type /FontDescriptor /FontName /Foo /Flags 262240 /ItalicAngle 0 >>",
                  "BT /F1 10 Tf 1 0 0 1 50 692 Tm (A) Tj ET", 50, 100, 5, 10, 1, 1, 0, "Foo"},
        GlyphCase{"TexBoldExtendedByName",
                  "/Type /Font /Subtype /Type1 /BaseFont /ABCDEF+CMBX10 /FirstChar 65 /LastChar 65 /Widths [869] "
                  "/FontDescriptor << /Type /FontDescriptor /FontName /ABCDEF+CMBX10 /Flags 4 /ItalicAngle 0 >>",
                  "BT /F1 10 Tf 1 0 0 1 50 692 Tm (A) Tj ET", 50, 100, 8, 10, 1, 0, 0, "CMBX10"},
        // TeX's symbol fonts give an italic angle for accents; their glyphs stand upright.
        GlyphCase{"TexSymbolsStayUpright",
                  "/Type /Font /Subtype /Type1 /BaseFont /ABCDEF+CMSY10 /FirstChar 65 /LastChar 65 /Widths [798] "
                  "/FontDescriptor << /Type /FontDescriptor /FontName /ABCDEF+CMSY10 /Flags 4 "
                  "/ItalicAngle -14.035 >>",
                  "BT /F1 10 Tf 1 0 0 1 50 692 Tm (A) Tj ET", 50, 100, 7, 10, 0, 0, 0, "CMSY10"}),
    [](const auto& info) { return std::string(info.param.name); });

// The font descriptor's weight and angle, read from a font object as PDFs
// store them; values beyond reason count as absent.
TEST(TextCapture, DescriptorWeightAndAngleGiveBoldAndItalic) {
    // A weight of 600 is already bold and 400 is not. The sign of the angle does not matter: -12
    // and 9.5 both give italic. A weight of 70000, an angle of 400, and a string or name in place
    // of a number leave the style plain.
    const struct {
        const char* descriptorEntries;
        int32_t bold, italic;
    } cases[] = {
        {"/Flags 32 /FontWeight 700 /ItalicAngle -12", 1, 1},
        {"/Flags 32 /FontWeight 600 /ItalicAngle 0", 1, 0},
        {"/Flags 32 /FontWeight 400 /ItalicAngle 9.5", 0, 1},
        {"/Flags 32 /FontWeight 70000 /ItalicAngle 400", 0, 0},
        {"/Flags 32 /FontWeight (bold) /ItalicAngle /Steep", 0, 0},
    };
    PdfBuilder pdf;
    std::string fonts;
    int number = 0;
    for (const auto& c : cases) {
        // Each font becomes an object of its own, and the page resources hold a reference to it.
        int font = pdf.addObject("<< /Type /Font /Subtype /TrueType /BaseFont /Foo /FirstChar 65 /LastChar 65 "
                                 "/Widths [500] /FontDescriptor << /Type /FontDescriptor /FontName /Foo " +
                                 std::string(c.descriptorEntries) + " >> >>");
        // The number is raised before use, so the fonts are F1 to F5 and match the loop below,
        // which counts from 1.
        fonts += "/F" + std::to_string(++number) + " " + PdfBuilder::ref(font) + " ";
    }
    std::string content;
    // Font i draws its "A" at y = 700 - 20 * i, so the lines run down the page in the order of
    // `cases` and run i belongs to cases[i].
    for (int i = 1; i <= number; ++i)
        content += "BT /F" + std::to_string(i) + " 10 Tf 1 0 0 1 50 " + std::to_string(700 - 20 * i) + " Tm (A) Tj ET ";
    PageSetup setup;
    setup.resources = "/Font << " + fonts + ">>";
    pdf.addPage(content, setup);
    auto pages = capture(pdf, "DescriptorStyle");
    ASSERT_EQ(pages.size(), 1u);
    // Has to hold before the loop, which uses one index for both the runs and the cases.
    ASSERT_EQ(pages[0].size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(pages[0][i].bold, cases[i].bold) << cases[i].descriptorEntries;
        EXPECT_EQ(pages[0][i].italic, cases[i].italic) << cases[i].descriptorEntries;
    }
}

TEST(TextCapture, InvisibleTextIsKeptHidden) {
    // Text render modes 3 (paint nothing) and 7 (clip only) leave no ink, so A and B are hidden.
    // Mode 1 strokes and mode 5 strokes and clips, so C and D can be seen.
    std::vector<TextRun> runs = captureOnePage(
        Helvetica, "BT /F1 10 Tf 3 Tr 50 692 Td (A) Tj 7 Tr (B) Tj 1 Tr (C) Tj 5 Tr (D) Tj ET", "Invisible");
    // Hidden glyphs still give runs: four are expected, not two.
    ASSERT_EQ(runs.size(), 4u);
    const char* texts[] = {"A", "B", "C", "D"};
    const bool hidden[] = {true, true, false, false};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(testing::runUtf8(runs[i]), texts[i]);
        EXPECT_EQ(runs[i].hidden, hidden[i]) << texts[i];
    }
}

TEST(TextCapture, FillColourKeepsTheTruncatedHighByte) {
    std::vector<TextRun> runs =
        captureOnePage(Helvetica, "BT /F1 10 Tf 50 692 Td 1 0 0 rg (A) Tj 0.5 0.25 1 rg (B) Tj ET", "Colour");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, makeColorWord(255, 0, 0));
    // Colour parts are cut, not rounded: 0.5 * 255 = 127.5 gives 127 and 0.25 * 255 = 63.75 gives
    // 63.
    EXPECT_EQ(runs[1].color, makeColorWord(127, 63, 255));
}

// The whole pixels the page's HTML uses, and beside them the same measures
// with their fractions.
TEST(TextCapture, ExactPositionAndAdvanceKeepTheirFractions) {
    std::vector<TextRun> runs = captureOnePage(Helvetica, "BT /F1 10 Tf 50.3 692.2 Td (AB) Tj ET", "ExactPosition");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].x, 50);
    // The exact values are sums and products of doubles, so they are compared within a small
    // tolerance.
    EXPECT_NEAR(runs[0].exactX, 50.3, 1e-9);
    // 792 - 692.2 = 99.8, which rounds up to 100 while exactY keeps 99.8.
    EXPECT_EQ(runs[0].y, 100);
    EXPECT_NEAR(runs[0].exactY, 99.8, 1e-9);
    EXPECT_EQ(runs[0].advance, 6);  // A is 667 units of 1000 wide
    EXPECT_NEAR(runs[0].exactAdvance, 6.67, 1e-9);
    // B starts at 50.3 + 6.67 = 56.97, rounded to 57. Adding the whole advance to the whole
    // position would give 56, so positions must be rounded from the exact values and not summed
    // from pixels.
    EXPECT_EQ(runs[1].x, 57);
    EXPECT_NEAR(runs[1].exactX, 56.97, 1e-9);
}

// Letter spacing widens each glyph's advance; spacing of more than an em
// that only sets glyphs apart (cells pulled back by TJ offsets) does not.
TEST(TextCapture, CharSpacingWidensAdvancesUpToAnEm) {
    // The spacing is kept as text because it is pasted into the content stream and the file name.
    struct SpacingCase {
        const char* spacing;
        double advance;  // of the first glyph, pixels at 72 dpi
    };
    for (const SpacingCase& c : {SpacingCase{"0", 5.56}, SpacingCase{"2", 7.56}, SpacingCase{"30", 5.56}}) {
        SCOPED_TRACE(c.spacing);
        // The TJ offset is the spacing with "00" appended, in thousandths of the 10 px font size.
        // For "2" it is 200, which pulls back 200 / 1000 * 10 = 2 px, exactly what Tc added. The
        // second glyph therefore starts at 50 + 5.56 in all three cases.
        std::vector<TextRun> runs = captureOnePage(
            Helvetica, std::string("BT ") + c.spacing + " Tc /F1 10 Tf 50 700 Td [(0) " + c.spacing + "00 (1)] TJ ET",
            std::string("CharSpacing") + c.spacing);
        ASSERT_EQ(runs.size(), 2u);
        // The digit is 5.56 px wide. A spacing of 2 is below the 10 px em and makes it 7.56; a
        // spacing of 30 is above it and is left out.
        EXPECT_NEAR(runs[0].exactAdvance, c.advance, 1e-6);
        EXPECT_NEAR(runs[1].exactX, 55.56, 1e-6);  // the TJ offset takes the spacing back
    }
}

// A ToUnicode map: A is the ligature "ff", B a character beyond the BMP, C
// the ideographic full stop.
const std::string ToUnicode = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Test def\n"
                              "1 begincodespacerange <00> <FF> endcodespacerange\n"
                              "3 beginbfchar <41> <00660066> <42> <D835DC00> <43> <3002> endbfchar\n"
                              "endcmap CMapName currentdict /CMap defineresource pop end end";

// Adds two objects, the map first because the font refers to its number, and returns the number of
// the font. The widths remain those of Helvetica's A, B and C; the map changes only the text.
int addMappedFont(PdfBuilder& pdf) {
    int map = pdf.addStream("", ToUnicode);
    return pdf.addObject("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode " + PdfBuilder::ref(map) +
                         " >>");
}

TEST(TextCapture, UnicodeMappingsKeepEveryCodeUnit) {
    PdfBuilder pdf;
    PageSetup setup;
    // F2 has neither a ToUnicode map nor a character collection that has one.
    int unmapped = pdf.addObject(
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Nameless /CIDSystemInfo << /Registry (Foo) /Ordering (Bar) "
        "/Supplement 0 >> /DW 1000 >>");
    // F1 and F2 share one page, so the test also shows that glyphs without Unicode do not disturb
    // the runs before them.
    setup.resources = "/Font << /F1 " + PdfBuilder::ref(addMappedFont(pdf)) +
                      " /F2 << /Type /Font /Subtype /Type0 /BaseFont /Nameless /Encoding /Identity-H "
                      "/DescendantFonts [" +
                      PdfBuilder::ref(unmapped) + "] >> >>";
    // F2 uses Identity-H, which takes two bytes per character, so the hex string holds two glyphs.
    pdf.addPage("BT /F1 10 Tf 50 692 Td (AB) Tj /F2 10 Tf <00410042> Tj ET", setup);
    auto pages = capture(pdf, "Unicode");
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].size(), 2u);  // the glyphs of F2 leave no run
    // One glyph with two characters stays one run with both of them.
    EXPECT_EQ(pages[0][0].text, u"ff");
    // U+1D400 is stored as a surrogate pair: 0x1D400 - 0x10000 = 0xD400, whose upper ten bits 0x35
    // give D835 and whose lower ten bits 0 give DC00. Both units must stay in the same run.
    EXPECT_EQ(pages[0][1].text, u"\xD835\xDC00");
}

// An unbalanced PointText sequence marks the text of every later page as
// vertical; its punctuation turns to the "@" face.
TEST(TextCapture, UnclosedVerticalPointTextCarriesToLaterPages) {
    PdfBuilder pdf;
    PageSetup setup;
    setup.resources = "/Font << /F1 " + PdfBuilder::ref(addMappedFont(pdf)) + " >>";
    pdf.addPage("BT /F1 16 Tf 100 592 Td (C) Tj ET", setup);
    // BDC without an EMC: the sequence is still open when the page ends.
    pdf.addPage("/PointText << /Vertical true >> BDC BT /F1 16 Tf 100 592 Td (C) Tj ET", setup);
    // The third page opens nothing itself. C maps to a full stop and A to "ff", so one page shows
    // both what turns and what does not.
    pdf.addPage("BT /F1 16 Tf 100 592 Td (CA) Tj ET", setup);
    TextCaptureState after;
    auto pages = capture(pdf, "PointText", &after);
    // One sequence is left on the stack after the last page, the one opened on page two.
    EXPECT_EQ(after.markedContent.depth(), 1u);
    ASSERT_EQ(pages.size(), 3u);
    std::string face = mappedFace("Helvetica");
    ASSERT_EQ(pages[0].size(), 1u);
    EXPECT_EQ(pages[0][0].faceName, face);
    EXPECT_EQ(pages[0][0].orientation, 0);
    // Starts at the second page, where the sequence opens; the first page was captured before it
    // and stays horizontal.
    for (size_t p = 1; p < 3; ++p) {
        ASSERT_GE(pages[p].size(), 1u);
        const TextRun& stop = pages[p][0];
        // The "@" goes in front of the mapped face, so the mapping is looked up without it.
        EXPECT_EQ(stop.faceName, "@" + face);
        EXPECT_EQ(stop.orientation, 2700);
        // A 16 px glyph 11 px wide (the width of C): up by the size, then an
        // eighth of each.
        EXPECT_EQ(stop.x, 100 + 2);
        // The glyph's origin is (100, 792 - 592 = 200). With whole-number division 16 / 8 = 2 and
        // 11 / 8 = 1, which gives (102, 185).
        EXPECT_EQ(stop.y, 200 - 16 + 11 / 8);
    }
    ASSERT_EQ(pages[2].size(), 2u);
    EXPECT_EQ(pages[2][1].faceName, face);  // the ligature is no punctuation
    EXPECT_EQ(pages[2][1].orientation, 0);
}

TEST(TextCapture, BalancedPointTextEndsWithItsSequence) {
    PdfBuilder pdf;
    PageSetup setup;
    setup.resources = "/Font << /F1 " + PdfBuilder::ref(addMappedFont(pdf)) + " >>";
    // The first EMC closes the inner Span, not the PointText, so the first C is still vertical.
    // The second EMC closes the PointText, and the second C is horizontal again.
    pdf.addPage("/PointText << /Vertical true >> BDC /Span << /MCID 0 >> BDC EMC BT /F1 16 Tf 100 592 Td (C) Tj ET "
                "EMC BT /F1 16 Tf 100 592 Td (C) Tj ET",
                setup);
    TextCaptureState after;
    auto pages = capture(pdf, "PointTextClosed", &after);
    // Each BDC has found its EMC, so nothing is carried to a later page.
    EXPECT_EQ(after.markedContent.depth(), 0u);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].size(), 2u);
    EXPECT_EQ(pages[0][0].orientation, 2700);
    EXPECT_EQ(pages[0][1].orientation, 0);
}

// Identity-V: a composite font set vertically. Its positions are cut, not
// rounded; the full stop gets the "@" face and the ideograph keeps its face.
TEST(TextCapture, VerticalCompositeFontTurnsPunctuation) {
    PdfBuilder pdf;
    // Code 1 becomes the ideograph U+4E00 and code 2 the full stop U+3002, one character of each
    // kind.
    int map = pdf.addStream("", "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /TestV def\n"
                                "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
                                "2 beginbfchar <0001> <4E00> <0002> <3002> endbfchar\n"
                                "endcmap CMapName currentdict /CMap defineresource pop end end");
    // Descriptor, CID font and composite font are added in this order because each refers to the
    // number of the one before.
    int descriptor = pdf.addObject("<< /Type /FontDescriptor /FontName /KozMinPro-Regular /Flags 4 "
                                   "/FontBBox [0 -120 1000 880] /ItalicAngle 0 /Ascent 880 /Descent -120 "
                                   "/CapHeight 700 /StemV 80 >>");
    int cidFont = pdf.addObject("<< /Type /Font /Subtype /CIDFontType0 /BaseFont /KozMinPro-Regular "
                                "/CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 2 >> "
                                "/FontDescriptor " +
                                PdfBuilder::ref(descriptor) + " /DW 1000 /WinCharSet 128 >>");
    int font = pdf.addObject("<< /Type /Font /Subtype /Type0 /BaseFont /KozMinPro-Regular-Identity-V "
                             "/Encoding /Identity-V /DescendantFonts [" +
                             PdfBuilder::ref(cidFont) + "] /ToUnicode " + PdfBuilder::ref(map) + " >>");
    PageSetup setup;
    setup.resources = "/Font << /F1 " + PdfBuilder::ref(font) + " >>";
    pdf.addPage("BT /F1 20 Tf 1 0 0 1 300.7 700.7 Tm <00010002> Tj ET", setup);
    auto pages = capture(pdf, "IdentityV");
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].size(), 2u);
    const TextRun& ideograph = pages[0][0];
    const TextRun& stop = pages[0][1];
    // The name looked up is that of the composite font with its "-Identity-V" ending, not that of
    // the descendant font.
    std::string face = mappedFace("KozMinPro-Regular-Identity-V");
    EXPECT_EQ(ideograph.faceName, face);
    // Nothing is marked as PointText here; the vertical writing comes from the font's encoding
    // alone. An ideograph still stands upright and is not turned.
    EXPECT_EQ(ideograph.orientation, 0);
    EXPECT_EQ(ideograph.text.at(0), 0x4E00);
    EXPECT_EQ(ideograph.size, 20);
    // 290.7 would round to 291, so this value tells cutting from rounding.
    EXPECT_EQ(ideograph.x, 290);  // 300.7 less half the 20 px em, cut toward zero
    EXPECT_NEAR(ideograph.exactX, 290.7, 1e-9);
    EXPECT_EQ(stop.faceName, "@" + face);
    EXPECT_EQ(stop.orientation, 2700);
}

// Damaged fonts and matrices: whatever the page holds, capture goes on.
TEST(TextCapture, DamagedInputNeverStopsCapture) {
    // Broken font references, a matrix of zeros, scales that multiply far beyond the range of
    // int32, a font name the page does not define, text shown before a font is chosen, a negative
    // font size, and EMC with nothing open.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/Type /Font /Subtype /Type0 /BaseFont /Broken /Encoding /Identity-H /DescendantFonts [7]",
         "BT /F1 10 Tf 50 692 Td <0041> Tj ET"},
        {"/Type /Font /Subtype /Type0 /Encoding /Nope /DescendantFonts 3", "BT /F1 10 Tf 50 692 Td (A) Tj ET"},
        {"/Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [0.001 0 0 0.001 0 0] /CharProcs << /a 5 0 R "
         ">> /Encoding << /Differences [65 /a] >> /FirstChar 65 /LastChar 65 /Widths [1000]",
         "BT /F1 10 Tf 50 692 Td (A) Tj ET"},
        {"/Type /Font /Subtype /Type1 /BaseFont /Helvetica /FontMatrix [0 0 0 0 0 0]",
         "BT /F1 10 Tf 0 0 0 0 0 0 Tm (A) Tj ET"},
        {Helvetica, std::string(40, ' ') + "1e38 0 0 1e38 0 0 cm 1e38 0 0 1e38 0 0 cm 1e38 0 0 1e38 0 0 cm "
                                           "0 0 0 0 0 0 cm BT /F1 10 Tf (A) Tj ET"},
        {Helvetica, "100000000 0 0 100000000 0 0 cm 100000000 0 0 100000000 0 0 cm 100000000 0 0 100000000 0 0 cm "
                    "100000000 0 0 100000000 0 0 cm 100000000 0 0 100000000 0 0 cm BT /F1 10000000 Tf (A) Tj ET"},
        {"/Type /Font", "BT /F1 10 Tf 50 692 Td (A) Tj /F9 10 Tf (B) Tj ET"},
        {Helvetica, "BT (A) Tj /F1 -10 Tf (A) Tj ET EMC EMC EMC"},
    };
    int index = 0;
    for (const auto& [fontDict, content] : cases) {
        // The trace takes the index before index++ in the next statement raises it, so a failure
        // names the same number as the PDF file.
        SCOPED_TRACE(index);
        std::vector<TextRun> runs = captureOnePage(fontDict, content, "Damaged" + std::to_string(index++));
        // How many runs a damaged page gives is left open, and none is fine. Any run that does
        // come out must keep the rules of a sound one: some text, a face, and an orientation from
        // 0 to 3599.
        for (const TextRun& run : runs) {
            EXPECT_FALSE(run.text.empty());
            EXPECT_FALSE(run.faceName.empty());
            EXPECT_GE(run.orientation, 0);
            EXPECT_LT(run.orientation, 3600);
        }
    }
}

}  // namespace
}  // namespace folivex::engine
