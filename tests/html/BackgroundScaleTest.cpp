// The background painted at twice the page's pixels: the same picture on a
// raster of twice the width and height, with images sampled at the finer
// grid, and pages too large for that painted at their own size.
#include "PaintFixtures.h"
#include "html/BackgroundPainter.h"

#include <gtest/gtest.h>

using namespace folivex;
using namespace folivex::testing;
using engine::LayerChange;
using engine::LayerStep;
using engine::LineSegment;
using html::PageRaster;
using html::paintPageBackground;

namespace {

void addBox(engine::PageContent& page, Rect r, ColorWord color, uint8_t alpha = 255) {
    page.elements.emplace_back(
        engine::FillPolygon{{{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}},
                            engine::FillRule::Winding,
                            color,
                            alpha});
}

// Pixels of the 2x raster that differ from the 1x pixel they stand for.
int differingFromTwiceOver(const PageRaster& once, const PageRaster& twice) {
    int differing = 0;
    for (int y = 0; y < twice.height(); ++y)
        for (int x = 0; x < twice.width(); ++x) differing += twice.pixel(x, y) != once.pixel(x / 2, y / 2);
    return differing;
}

// A board of four by four squares, black where the square's column and row
// add up to an even number, red elsewhere.
std::vector<ColorWord> checkerboard(int side) {
    const int square = side / 4;
    std::vector<ColorWord> pixels;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) pixels.push_back((x / square + y / square) % 2 ? Red : Black);
    return pixels;
}

}  // namespace

// Whatever lies on whole page pixels (strokes of odd and even widths,
// dashes, fills, clips, images made larger, groups and soft masks) covers
// at 2x exactly the four pixels of each pixel it covers at 1x. (The ends
// of an odd-width stroke lie on half pixels, which 2x shows as they are:
// here the clip cuts them.)
TEST(BackgroundScaleTest, HardEdgedDrawingCoversEachOfItsPixelsTwiceOver) {
    auto page = blankPage(64, 48);
    addClip(page, {{2, 1, 60, 45}});
    addLine(page, LineSegment{0, 5, 64, 5, 1, Black});
    addLine(page, LineSegment{0, 9, 64, 9, 2, Blue});
    addLine(page, LineSegment{7, 0, 7, 48, 3, Green});
    addLine(page, LineSegment{0, 14, 64, 14, 2, Black, engine::PenStyle::Dashed});
    addBox(page, {10, 20, 30, 44}, Red);
    addImage(page, 2, 2, {Black, Red, Green, Blue}, {34, 18, 54, 38});
    page.elements.emplace_back(LayerChange{LayerStep::OpenGroup});
    addBox(page, {20, 30, 50, 40}, Blue);
    page.elements.emplace_back(LayerChange{LayerStep::CloseGroup, 128});
    page.elements.emplace_back(LayerChange{LayerStep::OpenMask});
    addBox(page, {40, 0, 64, 48}, Black, 255);
    page.elements.emplace_back(LayerChange{LayerStep::SetMask});
    addBox(page, {36, 2, 62, 12}, Green);
    page.elements.emplace_back(LayerChange{LayerStep::ClearMask});

    auto once = paintPageBackground(page, White);
    auto twice = paintPageBackground(page, White, 2);
    ASSERT_TRUE(once && twice);
    EXPECT_EQ(twice->width(), 128);
    EXPECT_EQ(twice->height(), 96);
    EXPECT_EQ(differingFromTwiceOver(*once, *twice), 0);
    EXPECT_EQ(twice->pixel(90, 4), rasterColor(Green));  // through the mask
    EXPECT_EQ(twice->pixel(74, 4), rasterColor(White));  // outside the mask's group
}

// A bitmap finer than its place on the page shows twice the detail at 2x,
// whether cairo scales the whole bitmap or the painter samples what shows.
TEST(BackgroundScaleTest, ImagesFinerThanThePageKeepTheDetailOfTheFinerGrid) {
    for (int side : {4, 8}) {
        SCOPED_TRACE(side);
        auto page = blankPage(20, 20);
        addImage(page, side, side, checkerboard(side), {10, 10, 12, 12});
        auto twice = paintPageBackground(page, White, 2);
        ASSERT_TRUE(twice);
        // Each raster pixel takes the source pixel nearest its centre, one
        // of each square.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(twice->pixel(20 + x, 20 + y), rasterColor((x + y) % 2 ? Red : Black)) << x << "," << y;
        EXPECT_EQ(twice->pixel(19, 20), rasterColor(White));
        EXPECT_EQ(twice->pixel(24, 23), rasterColor(White));
    }
}

// Only the rows the drawing reaches are painted at 2x too: a rule near the
// top leaves the rows below as background, a page of nothing stays uniform.
TEST(BackgroundScaleTest, RowsBeyondTheDrawingStayTheBackground) {
    auto ruled = blankPage(30, 40);
    addBox(ruled, {0, 2, 30, 4}, Black);
    auto twice = paintPageBackground(ruled, Red, 2);
    ASSERT_TRUE(twice);
    EXPECT_FALSE(twice->isUniform());
    EXPECT_EQ(twice->pixel(5, 3), rasterColor(Red));
    EXPECT_EQ(twice->pixel(5, 4), rasterColor(Black));
    EXPECT_EQ(twice->pixel(5, 7), rasterColor(Black));
    EXPECT_EQ(twice->pixel(5, 8), rasterColor(Red));
    EXPECT_EQ(twice->pixel(59, 79), rasterColor(Red));

    auto blank = paintPageBackground(blankPage(30, 40), Red, 2);
    ASSERT_TRUE(blank);
    EXPECT_TRUE(blank->isUniform());
    EXPECT_EQ(blank->width(), 60);
    EXPECT_EQ(blank->pixel(59, 79), rasterColor(Red));
}

// Twice a side beyond what a raster may have: the page keeps its own size
// rather than losing its picture.
TEST(BackgroundScaleTest, APageTooLargeAtTwiceIsPaintedAtItsOwnSize) {
    auto page = blankPage(20000, 10);
    addBox(page, {0, 0, 10, 10}, Black);
    auto raster = paintPageBackground(page, White, 2);
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->width(), 20000);
    EXPECT_EQ(raster->height(), 10);
    EXPECT_EQ(raster->pixel(9, 9), rasterColor(Black));
    EXPECT_EQ(raster->pixel(10, 9), rasterColor(White));
}
