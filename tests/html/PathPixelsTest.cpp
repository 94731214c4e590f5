// The background's paths against the PDF library's own renderer
// (pdftoppm): curves, fractional widths, caps, joins, dashes and curved
// clips come out as the PDF draws them, edges smoothed alike.
#include "engine/EngineFixture.h"
#include "html/BackgroundPainter.h"
#include "html/PopplerPixels.h"

#include <cstdlib>

using namespace folivex;
using namespace folivex::testing;

namespace {

constexpr int32_t Resolution = 100;

int greyOf(uint32_t pixel) { return int(((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF)) / 3); }

struct GreyAgreement {
    int inked = 0;              // pixels darker than mid-grey in either picture
    int differing = 0;          // pixels whose grey differs by more than a quarter
    double meanDifference = 0;  // over the inked pixels
};

GreyAgreement greyAgreement(const html::PageRaster& ours, const RgbImage& reference) {
    GreyAgreement agreement;
    double total = 0;
    for (int y = 0; y < std::min(reference.height, ours.height()); ++y)
        for (int x = 0; x < std::min(reference.width, ours.width()); ++x) {
            int mine = greyOf(ours.pixel(x, y));
            int theirs = greyOf(reference.pixel(x, y));
            if (mine > 250 && theirs > 250) continue;
            ++agreement.inked;
            total += std::abs(mine - theirs);
            agreement.differing += std::abs(mine - theirs) > 64;
        }
    agreement.meanDifference = agreement.inked ? total / agreement.inked : 0;
    return agreement;
}

const char* const Circle =
    "300 400 m 300 455.2 255.2 500 200 500 c 144.8 500 100 455.2 100 400 c 100 344.8 144.8 300 200 300 c "
    "255.2 300 300 344.8 300 400 c h ";

}  // namespace

TEST(PathPixelsTest, PathsLieOnThePdfRenderersPixels) {
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"Circle", std::string(Circle) + "f"},
        {"CurvedClip", std::string(Circle) + "W n 0.2 g 50 250 300 300 re f"},
        {"ThinRoundBevelStroke", "0.4 w 1 J 2 j 50 100 m 300 180 l 80 260 l 400 300 l S"},
        {"WideRoundBevelStroke", "3 w 1 J 2 j 50 100 m 300 180 l 80 260 l 400 300 l S"},
        {"DashedCurveWithPhase", "2 w [12 6 3 6] 7 d 60 600 m 160 760 360 440 560 700 c S"},
        {"TableRules", "0.5 w 50 50 m 500 50 l S 50 80.3 m 500 80.3 l S 50 120 400 0.6 re f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfBuilder pdf;
        pdf.addPage(c.content);
        std::string path = writeFixture(pdf, std::string("PathPixels") + c.name);
        std::optional<RgbImage> reference = renderedByPoppler(path, Resolution);
        if (!reference) GTEST_SKIP() << "no pdftoppm";
        PaintedPage painted = paintedFirstPage(path, Resolution);
        ASSERT_TRUE(painted.raster);
        GreyAgreement agreement = greyAgreement(*painted.raster, *reference);
        EXPECT_GT(agreement.inked, 100);
        // The same pixels, edges blended within some grey levels (a line
        // thinner than a pixel is all edge).
        EXPECT_LT(agreement.differing, agreement.inked / 25) << agreement.differing << " of " << agreement.inked;
        EXPECT_LT(agreement.meanDifference, 25) << agreement.meanDifference;
    }
}
