// The background's outlined and turned text against the PDF library's own
// renderer (pdftoppm): the same glyph shapes in the same places.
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
        DocumentPtr document = openFixture(path);
        ASSERT_TRUE(document);
        PagePtr page = extractPage(*document, 1);
        ASSERT_TRUE(page);
        std::unique_ptr<html::PageRaster> raster = html::paintPageBackground(*page, 0xFFFFFF);
        ASSERT_TRUE(raster);
        Agreement agreement = compare(*raster, *reference);
        EXPECT_GT(agreement.referenceInk, 500);
        // Within a pixel of each other, but for a few edge pixels.
        EXPECT_LT(agreement.differing, agreement.referenceInk / 20)
            << agreement.differing << " of " << agreement.referenceInk;
    }
}
