// The background's outlined and turned text against the PDF library's own
// renderer (pdftoppm): the same glyph shapes in the same places, at the
// page's own size and at twice it.
#include "engine/EngineFixture.h"
#include "html/BackgroundPainter.h"
#include "html/PopplerPixels.h"
#include "support/EmbeddedFontPdf.h"

using namespace folivex;
using namespace folivex::testing;

TEST(OutlinedTextPixelsTest, BackgroundTextLiesOnThePdfRenderersInk) {
    struct Case {
        const char* name;
        EmbeddedKind kind;
        std::string content;
    };
    const Case cases[] = {
        {"TurnedType1", EmbeddedKind::Type1, "BT /F1 72 Tf 0 1 -1 0 300 150 Tm (Hello) Tj ET"},
        {"SlantedTrueType", EmbeddedKind::TrueType, "BT /F1 60 Tf 0.7 0.7 -0.7 0.7 100 200 Tm (Hello) Tj ET"},
        {"OutlinedUpright", EmbeddedKind::TrueType, "3 w BT /F1 90 Tf 1 Tr 60 500 Td (Hello) Tj ET"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<EmbeddedFontPdf> fixture = embeddedFontPdf(c.kind, std::nullopt, {c.content, ""});
        if (!fixture) continue;  // the font package is not installed
        std::string path = writeFixture(fixture->pdf, std::string("OutlinedPixels") + c.name);
        std::optional<RgbImage> reference = renderedByPoppler(path);
        if (!reference) GTEST_SKIP() << "no pdftoppm";
        PaintedPage painted = paintedFirstPage(path);
        ASSERT_TRUE(painted.raster);
        Agreement agreement = compare(*painted.raster, *reference);
        EXPECT_GT(agreement.referenceInk, 500);
        // Within a pixel of each other, but for a few edge pixels.
        EXPECT_LT(agreement.differing, agreement.referenceInk / 20)
            << agreement.differing << " of " << agreement.referenceInk;
    }
}

// At twice the page's pixels, rules, a filled shape and turned text lie on
// the renderer's ink at twice the resolution: the finer grid shows the
// glyphs' own shapes, not the page pixels' blocks.
TEST(OutlinedTextPixelsTest, AtTwiceTheScaleTheBackgroundLiesOnTheRenderersInkAtTwiceTheResolution) {
    const std::string content = "0 0 0 rg 40 700 400 4 re f 40 600 m 240 600 l 140 680 l f "
                                "4 w 300 560 m 300 740 l S "
                                "BT /F1 60 Tf 0 1 -1 0 420 560 Tm (Hello) Tj ET";
    std::optional<EmbeddedFontPdf> fixture = embeddedFontPdf(EmbeddedKind::TrueType, std::nullopt, {content, ""});
    if (!fixture) GTEST_SKIP() << "the font package is not installed";
    std::string path = writeFixture(fixture->pdf, "OutlinedPixelsTwice");
    std::optional<RgbImage> reference = renderedByPoppler(path, 144);
    if (!reference) GTEST_SKIP() << "no pdftoppm";
    PaintedPage painted = paintedFirstPage(path, 72, 2);
    ASSERT_TRUE(painted.raster);
    EXPECT_EQ(painted.raster->width(), 2 * painted.page->width);
    Agreement agreement = compare(*painted.raster, *reference);
    EXPECT_GT(agreement.referenceInk, 4000);
    EXPECT_LT(agreement.differing, agreement.referenceInk / 20)
        << agreement.differing << " of " << agreement.referenceInk;
}
