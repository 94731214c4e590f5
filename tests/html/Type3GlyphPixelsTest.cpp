// Type 3 glyphs in the background against the PDF library's own renderer
// (pdftoppm): what their procedures draw, in the same places and colours,
// with the text over them left to be found and copied.
#include "engine/EngineFixture.h"
#include "html/BackgroundPainter.h"
#include "html/PaintedText.h"
#include "html/PopplerPixels.h"
#include "support/Type3FontPdf.h"

#include <cstdlib>

using namespace folivex;
using namespace folivex::testing;

namespace {

// Ink on all sides in the reference: not an edge pixel, whose colour
// depends on how a renderer smooths edges.
bool insideInk(const RgbImage& image, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (!isInk(image.pixel(x + dx, y + dy))) return false;
    return true;
}

// Pixels inside the reference's ink that are of another colour here (a
// channel apart by more than a quarter of its range).
int colourMismatches(const html::PageRaster& ours, const RgbImage& reference) {
    int mismatches = 0;
    for (int y = 1; y + 1 < std::min(reference.height, ours.height()); ++y)
        for (int x = 1; x + 1 < std::min(reference.width, ours.width()); ++x) {
            if (!insideInk(reference, x, y)) continue;
            uint32_t mine = ours.pixel(x, y), theirs = reference.pixel(x, y);
            for (int shift : {0, 8, 16}) {
                if (std::abs(int(mine >> shift & 0xFF) - int(theirs >> shift & 0xFF)) > 64) {
                    ++mismatches;
                    break;
                }
            }
        }
    return mismatches;
}

const std::string Ring = std::string("\xFF\x81\xBD\xA5\xA5\xBD\x81\xFF", 8);

// The ring at six times the resolution, 48 x 48, as a bitmap font made for
// a finer printer has it: painted smaller than it is.
std::string fineRing() {
    std::string rows;
    for (char bits : Ring) {
        std::string row;
        for (int bit = 7; bit >= 0; --bit) row += std::string(6, (bits >> bit & 1) ? '1' : '0');
        std::string bytes;
        for (size_t at = 0; at < row.size(); at += 8) bytes += char(std::stoi(row.substr(at, 8), nullptr, 2));
        for (int copy = 0; copy < 6; ++copy) rows += bytes;
    }
    return rows;
}

}  // namespace

TEST(Type3GlyphPixelsTest, GlyphProceduresPaintAsThePdfRendererPaintsThem) {
    struct Case {
        const char* name;
        std::string procedure;
        std::string textColour;
    };
    const Case cases[] = {
        {"ColouredPath", "1000 0 d0 0.8 0 0 rg 100 0 800 700 re f 0 0 0.6 rg 100 300 800 150 re f", "0 g"},
        {"UncolouredPath", "1000 0 0 0 1000 1000 d1 100 0 m 900 0 l 500 800 l h f", "0 0 0.5 rg"},
        {"Bitmap",
         "1000 0 0 0 1000 1000 d1 q 800 0 0 800 100 0 cm BI /IM true /W 8 /H 8 /BPC 1 /D [1 0] ID " + Ring + " EI Q",
         "0.5 0 0 rg"},
        {"FineBitmap",
         "1000 0 0 0 1000 1000 d1 q 800 0 0 800 100 0 cm BI /IM true /W 48 /H 48 /BPC 1 /D [1 0] ID " + fineRing() +
             " EI Q",
         "0 g"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfBuilder pdf;
        PageSetup setup;
        setup.resources = "/Font << /T3 " + PdfBuilder::ref(addType3Font(pdf, {c.procedure})) + " >>";
        pdf.addPage(c.textColour + " BT /T3 72 Tf 60 600 Td (aaaa) Tj /T3 30 Tf 0 -200 Td (aaaaaaaa) Tj ET", setup);
        std::string path = writeFixture(pdf, std::string("Type3Pixels") + c.name);
        std::optional<RgbImage> reference = renderedByPoppler(path);
        if (!reference) GTEST_SKIP() << "no pdftoppm";
        PaintedPage painted = paintedFirstPage(path);
        ASSERT_TRUE(painted.raster);
        Agreement agreement = compare(*painted.raster, *reference);
        EXPECT_GT(agreement.referenceInk, 5000);
        EXPECT_LT(agreement.differing, agreement.referenceInk / 20)
            << agreement.differing << " of " << agreement.referenceInk;
        EXPECT_LT(colourMismatches(*painted.raster, *reference), agreement.referenceInk / 50);

        html::hidePaintedText(*painted.page);
        int runs = 0;
        for (const engine::PageElement& element : painted.page->elements) {
            if (const auto* run = std::get_if<engine::TextRun>(&element)) {
                ++runs;
                EXPECT_TRUE(run->hidden);
                EXPECT_EQ(run->text, u"a");
            }
        }
        EXPECT_EQ(runs, 12);
    }
}
