// Type 3 glyphs through the engine: the text of each glyph, then what its
// procedure draws, copies of glyphs drawn before, and procedures that would
// never end kept within the page's budget.
#include "engine/EngineFixture.h"
#include "support/Type3FontPdf.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace folivex::testing {
namespace {

using engine::ElementKind;
using engine::ImageBlock;
using engine::PaintedPath;
using engine::TextRun;

// A box inside the glyph's em, and an 8 x 8 ring drawn as an image mask.
const std::string Box = "100 0 800 700 re f";
const std::string Ring = std::string("\xFF\x81\xBD\xA5\xA5\xBD\x81\xFF", 8);
const std::string RingGlyph =
    "1000 0 0 0 1000 1000 d1 q 800 0 0 800 100 0 cm BI /IM true /W 8 /H 8 /BPC 1 /D [1 0] ID " + Ring + " EI Q";

PdfBuilder type3Page(const std::vector<std::string>& procedures, const std::string& content,
                     const Type3FontSetup& font = {}) {
    PdfBuilder pdf;
    PageSetup setup;
    setup.resources = "/Font << /T3 " + PdfBuilder::ref(addType3Font(pdf, procedures, font)) + " >>";
    pdf.addPage(content, setup);
    return pdf;
}

template <typename Record>
std::vector<const Record*> recordsOf(const engine::PageContent& page) {
    std::vector<const Record*> records;
    for (const engine::PageElement& element : page.elements)
        if (const auto* record = std::get_if<Record>(&element)) records.push_back(record);
    return records;
}

struct Extent {
    int32_t left = std::numeric_limits<int32_t>::max(), top = left, right = std::numeric_limits<int32_t>::min(),
            bottom = right;
};

Extent extentOf(const PaintedPath& path) {
    Extent extent;
    for (engine::ExactPoint exact : path.shape.points) {
        int32_t x = int32_t(std::lround(exact.x)), y = int32_t(std::lround(exact.y));
        extent = {std::min(extent.left, x), std::min(extent.top, y), std::max(extent.right, x),
                  std::max(extent.bottom, y)};
    }
    return extent;
}

// The filled paths of a page, in drawing order.
std::vector<const PaintedPath*> fillsOf(const engine::PageContent& page) {
    std::vector<const PaintedPath*> fills;
    for (const PaintedPath* path : recordsOf<PaintedPath>(page))
        if (!path->stroke) fills.push_back(path);
    return fills;
}

// The text of a glyph comes first, as the PDF maps it, and what the glyph's
// procedure draws after it: in its own colours (d0) or, whatever colour the
// procedure sets, in the text's (d1).
TEST(Type3GlyphCaptureTest, EachGlyphIsItsTextThenItsProceduresDrawing) {
    Type3FontSetup font;
    font.toUnicode = singleByteToUnicode({{'a', U'X'}, {'b', U'Y'}});
    PdfBuilder pdf = type3Page({"1000 0 d0 1 0 0 rg " + Box, "1000 0 0 0 1000 1000 d1 1 0 0 rg " + Box},
                               "0 0 1 rg BT /T3 20 Tf 100 700 Td (ab) Tj ET", font);
    Extraction extraction = extractFixture(pdf, "Type3TextThenDrawing");
    ASSERT_TRUE(extraction.page);
    const engine::PageContent& page = *extraction.page;
    std::vector<const TextRun*> runs = recordsOf<TextRun>(page);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]->text, u"X");
    EXPECT_EQ(runs[1]->text, u"Y");
    for (const TextRun* run : runs) {
        EXPECT_TRUE(run->drawnByProcedure);
        EXPECT_FALSE(run->hidden);
        EXPECT_EQ(run->size, 20);
        EXPECT_EQ(run->y, 92);
    }
    EXPECT_EQ(runs[0]->x, 100);
    EXPECT_EQ(runs[1]->x, 120);
    EXPECT_NEAR(runs[0]->exactAdvance, 20, 1e-9);

    std::vector<const PaintedPath*> fills = fillsOf(page);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0]->color, 0x0000FFu);  // red, the glyph's own
    EXPECT_EQ(fills[1]->color, 0xFF0000u);  // blue, the text's
    Extent first = extentOf(*fills[0]);
    EXPECT_EQ(first.left, 102);
    EXPECT_EQ(first.right, 118);
    EXPECT_EQ(first.top, 78);
    EXPECT_EQ(first.bottom, 92);
    EXPECT_EQ(extentOf(*fills[1]).left, 122);
    // Each glyph's text before its drawing.
    auto at = [&](const void* record) {
        return std::find_if(page.elements.begin(), page.elements.end(), [&](const engine::PageElement& element) {
            return std::visit([&](const auto& value) { return static_cast<const void*>(&value) == record; }, element);
        });
    };
    EXPECT_LT(at(runs[0]), at(fills[0]));
    EXPECT_LT(at(fills[0]), at(runs[1]));
    EXPECT_LT(at(runs[1]), at(fills[1]));
}

// Text a glyph's procedure shows, in another Type 3 glyph or in any font,
// is part of the drawing: only the outer glyph is text.
TEST(Type3GlyphCaptureTest, TextInsideAGlyphIsDrawingOnly) {
    Type3FontSetup font;
    font.resources = "/Font << /T3 {self} /H << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>";
    PdfBuilder pdf = type3Page({"1000 0 d0 BT /T3 1000 Tf (b) Tj /H 500 Tf (Z) Tj ET", "1000 0 d0 " + Box},
                               "BT /T3 20 Tf 100 700 Td (a) Tj ET", font);
    Extraction extraction = extractFixture(pdf, "Type3Nested");
    ASSERT_TRUE(extraction.page);
    std::vector<const TextRun*> runs = recordsOf<TextRun>(*extraction.page);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]->text, u"a");
    ASSERT_EQ(fillsOf(*extraction.page).size(), 1u);
}

// A glyph shown again is its first drawing moved: the same as the glyph
// drawn there alone. A change of the text's colour is a new drawing.
TEST(Type3GlyphCaptureTest, AGlyphShownAgainIsItsFirstDrawingMoved) {
    Extraction repeated =
        extractFixture(type3Page({RingGlyph}, "BT /T3 20 Tf 100 700 Td (aaa) Tj ET"), "Type3Repeated");
    Extraction alone = extractFixture(type3Page({RingGlyph}, "BT /T3 20 Tf 140 700 Td (a) Tj ET"), "Type3Alone");
    ASSERT_TRUE(repeated.page && alone.page);
    std::vector<const ImageBlock*> images = recordsOf<ImageBlock>(*repeated.page);
    std::vector<const ImageBlock*> single = recordsOf<ImageBlock>(*alone.page);
    ASSERT_EQ(images.size(), 3u);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(images[1]->x - images[0]->x, 20);
    const ImageBlock& third = *images[2];
    EXPECT_EQ(third.x, single[0]->x);
    EXPECT_EQ(third.y, single[0]->y);
    EXPECT_EQ(third.destWidth, single[0]->destWidth);
    EXPECT_EQ(third.destHeight, single[0]->destHeight);
    EXPECT_EQ(third.pixels, single[0]->pixels);

    Extraction recoloured = extractFixture(
        type3Page({"1000 0 0 0 1000 1000 d1 " + Box}, "BT /T3 20 Tf 100 700 Td (aa) Tj 1 0 0 rg (a) Tj ET"),
        "Type3Recoloured");
    ASSERT_TRUE(recoloured.page);
    std::vector<const PaintedPath*> fills = fillsOf(*recoloured.page);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[1]->color, 0u);
    EXPECT_EQ(fills[2]->color, 0x0000FFu);
    EXPECT_EQ(extentOf(*fills[1]).left - extentOf(*fills[0]).left, 20);
}

// Procedures that show their own glyph, that fan out into millions of
// glyphs (each clipped, so that none is a copy of another), or that draw an image far beyond any page: the page ends within
// its budget, extracted or left out for being over it.
TEST(Type3GlyphCaptureTest, ProceduresWithoutEndStayWithinThePageBudget) {
    struct Case {
        const char* name;
        std::vector<std::string> procedures;
        std::string resources;
    };
    std::vector<std::string> fanOut;
    for (char next = 'b'; next <= 'h'; ++next)
        fanOut.push_back("1000 0 d0 0 0 1000 1000 re W n BT /T3 100 Tf (" + std::string(10, next) + ") Tj ET");
    fanOut.push_back("1000 0 d0 " + Box);
    PdfBuilder pdf;
    int hugeMask = pdf.addStream("/Type /XObject /Subtype /Image /ImageMask true /Width 60000 /Height 60000 "
                                 "/BitsPerComponent 1",
                                 std::string(64, '\0'));
    const Case cases[] = {
        {"ShowsItself", {"1000 0 d0 BT /T3 1 Tf (aaaa) Tj ET " + Box}, "/Font << /T3 {self} >>"},
        {"FansOut", fanOut, "/Font << /T3 {self} >>"},
        {"HugeImage",
         {"1000 0 0 0 1000 1000 d1 100000 0 0 100000 0 0 cm /M Do"},
         "/XObject << /M " + PdfBuilder::ref(hugeMask) + " >>"},
    };
    engine::PageBudget budget;
    budget.timeLimit = std::chrono::milliseconds(500);
    budget.memoryLimit = size_t(16) << 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Type3FontSetup font;
        font.resources = c.resources;
        PdfBuilder page = pdf;
        PageSetup setup;
        setup.resources = "/Font << /T3 " + PdfBuilder::ref(addType3Font(page, c.procedures, font)) + " >>";
        page.addPage("BT /T3 20 Tf 100 700 Td (aaaaaaaaaa) Tj ET", setup);
        DocumentPtr document = openFixture(writeFixture(page, std::string("Type3Endless") + c.name));
        ASSERT_TRUE(document);
        auto start = std::chrono::steady_clock::now();
        platform::Result<engine::ExtractedPage> extracted = document->extract(1, budget);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 2.5);
        if (!extracted.ok()) {
            EXPECT_EQ(extracted.failure().kind, platform::FailureKind::OverBudget);
        }
    }
}

}  // namespace
}  // namespace folivex::testing
