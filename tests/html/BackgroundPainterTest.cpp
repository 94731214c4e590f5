#include "PaintFixtures.h"
#include "html/BackgroundPainter.h"
#include "html/PageOutput.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>

#include <climits>

using namespace folivex;
using namespace folivex::testing;
using engine::LineSegment;
using engine::PixelPoint;
using html::PageRaster;
using html::paintPageBackground;

namespace {

uint32_t at(const PageRaster& raster, int x, int y) { return raster.pixel(x, y); }

// Pixels in the box (right and bottom exclusive) that differ from `color`.
int countNot(const PageRaster& raster, Rect box, uint32_t color) {
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) count += at(raster, x, y) != color;
    return count;
}

std::vector<PixelPoint> square(int left, int top, int right, int bottom) {
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

}  // namespace

TEST(BackgroundPainterTest, PageWithOnlyItsClipIsFilledWithTheBackground) {
    auto raster = paintPageBackground(blankPage(40, 30), Red);
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->width(), 40);
    EXPECT_EQ(raster->height(), 30);
    EXPECT_EQ(countNot(*raster, {0, 0, 40, 30}, 0xFF0000), 0);
}

// A page whose elements cannot change a pixel gets a raster of its colour
// with nothing to draw on; one element that paints gives a drawn raster,
// whose rows beyond the element's reach stay the background.
TEST(BackgroundPainterTest, OnlyTheRowsElementsReachAreDrawn) {
    auto clipsLayersAndHorizontalText = [] {
        auto page = blankPage(40, 60);
        addText(page, u"HH", 5, 20, 10, 0, Black);
        page.elements.push_back(engine::LayerChange{engine::LayerStep::OpenGroup});
        addClip(page, {{0, 0, 40, 58}});
        page.elements.push_back(engine::LayerChange{engine::LayerStep::CloseGroup, 128});
        return page;
    };
    auto plain = paintPageBackground(clipsLayersAndHorizontalText(), Red);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->isUniform());
    EXPECT_EQ(plain->context(), nullptr);
    EXPECT_EQ(countNot(*plain, {0, 0, 40, 60}, 0xFF0000), 0);

    struct Case {
        const char* name;
        void (*add)(engine::PageContent&);
        int inkTop, inkBottom;  // rows with ink, bottom exclusive
        bool allRows;           // the painter cannot tell where it draws
    };
    const Case painting[] = {
        {"line",
         [](engine::PageContent& p) {
             addLine(p, {1, 30, 9, 30, 3, Black});
         },
         29, 32, false},
        {"polygon",
         [](engine::PageContent& p) {
             addPolygon(p, {{1, 30}, {9, 30}, {9, 40}, {1, 40}}, Black);
         },
         30, 40, false},
        {"image",
         [](engine::PageContent& p) {
             addImage(p, 1, 1, {Black}, {1, 30, 5, 35});
         },
         30, 35, false},
        {"turned text", [](engine::PageContent& p) { addText(p, u"H", 20, 50, 10, 900, Black); }, 0, 60, true},
    };
    for (const Case& c : painting) {
        SCOPED_TRACE(c.name);
        auto page = clipsLayersAndHorizontalText();
        c.add(page);
        auto raster = paintPageBackground(page, Red);
        ASSERT_TRUE(raster);
        EXPECT_FALSE(raster->isUniform());
        if (c.allRows) {
            EXPECT_GT(countNot(*raster, {0, c.inkTop, 40, c.inkBottom}, 0xFF0000), 0);
            continue;
        }
        for (int y = c.inkTop; y < c.inkBottom; ++y) EXPECT_GT(countNot(*raster, {0, y, 40, y + 1}, 0xFF0000), 0) << y;
        EXPECT_EQ(countNot(*raster, {0, 0, 40, c.inkTop}, 0xFF0000), 0);
        EXPECT_EQ(countNot(*raster, {0, c.inkBottom, 40, 60}, 0xFF0000), 0);
        EXPECT_EQ(raster->row(0), raster->row(59));  // neither is stored
    }
}

TEST(BackgroundPainterTest, PagesWithoutAreaOrTooLargeGetNoRaster) {
    for (auto [width, height] : {std::pair{0, 10}, {10, 0}, {-5, 10}, {20000, 20000}, {40000, 1}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine::PageContent page;
        page.width = width;
        page.height = height;
        EXPECT_FALSE(paintPageBackground(page, White));
    }
    EXPECT_TRUE(PageRaster::create(8192, 8192));  // exactly the 256 MiB the cap allows
    EXPECT_FALSE(PageRaster::create(8192, 8193));
}

TEST(BackgroundPainterTest, ClipLimitsPaintingUntilAClipWithoutRegion) {
    auto page = blankPage(100, 50);
    addClip(page, {{0, 0, 50, 50}});
    addPolygon(page, square(0, 0, 100, 50), Blue);
    addNoClip(page);
    addPolygon(page, square(0, 25, 100, 50), Green);
    auto raster = paintPageBackground(page, White);
    ASSERT_TRUE(raster);
    EXPECT_EQ(countNot(*raster, {0, 0, 50, 25}, 0x0000FF), 0);
    EXPECT_EQ(countNot(*raster, {50, 0, 100, 25}, 0xFFFFFF), 0);
    EXPECT_EQ(countNot(*raster, {0, 25, 100, 50}, 0x00FF00), 0);
}

TEST(BackgroundPainterTest, ClipOfTwoRectanglesCoversExactlyThem) {
    auto page = blankPage(60, 20);
    addClip(page, {{0, 0, 10, 20}, {40, 5, 50, 15}});
    addPolygon(page, square(0, 0, 60, 20), Black);
    auto raster = paintPageBackground(page, White);
    ASSERT_TRUE(raster);
    EXPECT_EQ(countNot(*raster, {0, 0, 10, 20}, 0), 0);
    EXPECT_EQ(countNot(*raster, {40, 5, 50, 15}, 0), 0);
    EXPECT_EQ(countNot(*raster, {10, 0, 40, 20}, 0xFFFFFF), 0);
    EXPECT_EQ(at(*raster, 45, 4), 0xFFFFFFu);
    EXPECT_EQ(at(*raster, 45, 15), 0xFFFFFFu);
    EXPECT_EQ(countNot(*raster, {50, 0, 60, 20}, 0xFFFFFF), 0);
}

TEST(BackgroundPainterTest, InvertedAndOffPageClipRectanglesLetNothingThrough) {
    auto page = blankPage(100, 50);
    addClip(page, {{0, 0, 50, 50}, {90, 10, 60, 40}, {60, 40, 90, 10}, {200, 0, 300, 50}, {-30, 0, -10, 50}});
    addPolygon(page, square(0, 0, 100, 50), Blue);
    auto raster = paintPageBackground(page, White);
    ASSERT_TRUE(raster);
    EXPECT_EQ(countNot(*raster, {0, 0, 50, 50}, 0x0000FF), 0);
    EXPECT_EQ(countNot(*raster, {50, 0, 100, 50}, 0xFFFFFF), 0);
}

TEST(BackgroundPainterTest, ClipWithNoRectanglesLetsNothingThrough) {
    auto page = blankPage(30, 30);
    addClip(page, {});
    addPolygon(page, square(0, 0, 30, 30), Black);
    auto raster = paintPageBackground(page, White);
    ASSERT_TRUE(raster);
    EXPECT_EQ(countNot(*raster, {0, 0, 30, 30}, 0xFFFFFF), 0);
}

TEST(BackgroundPainterTest, PolygonFillRulesDifferOnANestedSquare) {
    // An outer and an inner square turning the same way, joined into one
    // outline: the inner square is a hole under even-odd only.
    std::vector<PixelPoint> nested = {{10, 10}, {90, 10}, {90, 90}, {10, 90}, {10, 10},
                                      {30, 30}, {70, 30}, {70, 70}, {30, 70}, {30, 30}};
    struct Case {
        engine::FillRule fillRule;
        uint32_t centre;
    };
    for (Case c : {Case{engine::FillRule::EvenOdd, 0xFFFFFF}, Case{engine::FillRule::Winding, 0}}) {
        SCOPED_TRACE(int(c.fillRule));
        auto page = blankPage(100, 100);
        addPolygon(page, nested, Black, c.fillRule);
        auto raster = paintPageBackground(page, White);
        ASSERT_TRUE(raster);
        EXPECT_EQ(at(*raster, 50, 50), c.centre);
        EXPECT_EQ(at(*raster, 20, 50), 0u);
        EXPECT_EQ(at(*raster, 5, 50), 0xFFFFFFu);
        // Whole pixels only: no edge is blended with the background.
        EXPECT_EQ(countNot(*raster, {10, 10, 90, 30}, 0), 0);
    }
}

TEST(BackgroundPainterTest, SlantedPolygonEdgesAreNotBlended) {
    auto page = blankPage(50, 50);
    addPolygon(page, {{0, 0}, {49, 13}, {7, 49}}, Blue);
    auto raster = paintPageBackground(page, White);
    ASSERT_TRUE(raster);
    int blended = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) blended += at(*raster, x, y) != 0xFFFFFF && at(*raster, x, y) != 0x0000FF;
    EXPECT_EQ(blended, 0);
    EXPECT_EQ(at(*raster, 15, 15), 0x0000FFu);
}

TEST(BackgroundPainterTest, StrokeCoversItsWidthCentredOnTheSegment) {
    struct Case {
        int32_t width;
        int firstRow, lastRow;
    };
    for (Case c : {Case{0, 20, 20}, Case{1, 20, 20}, Case{5, 18, 22}, Case{4, 18, 21}}) {
        SCOPED_TRACE(c.width);
        auto page = blankPage(100, 40);
        addLine(page, LineSegment{10, 20, 90, 20, c.width, Red, engine::PenStyle::Solid});
        auto raster = paintPageBackground(page, White);
        ASSERT_TRUE(raster);
        EXPECT_EQ(countNot(*raster, {20, c.firstRow, 80, c.lastRow + 1}, 0xFF0000), 0);
        EXPECT_EQ(at(*raster, 50, c.firstRow - 1), 0xFFFFFFu);
        EXPECT_EQ(at(*raster, 50, c.lastRow + 1), 0xFFFFFFu);
        // Flat ends: nothing beyond the end points.
        EXPECT_EQ(countNot(*raster, {0, 0, 8, 40}, 0xFFFFFF), 0);
        EXPECT_EQ(countNot(*raster, {93, 0, 100, 40}, 0xFFFFFF), 0);
    }
}

TEST(BackgroundPainterTest, DashedStrokeHasGaps) {
    auto page = blankPage(200, 20);
    addLine(page, LineSegment{0, 10, 200, 10, 2, Black, engine::PenStyle::Dashed});
    auto raster = paintPageBackground(page, White);
    ASSERT_TRUE(raster);
    int inked = 200 - countNot(*raster, {0, 10, 200, 11}, 0);
    EXPECT_GT(inked, 100);
    EXPECT_LT(inked, 190);
}

TEST(BackgroundPainterTest, StrokesFollowTheirOwnDashPattern) {
    auto dots = std::make_shared<engine::DashPattern>(engine::DashPattern{{0, 6}, 0, engine::LineCap::Round});
    auto page = blankPage(60, 40);
    addLine(page, LineSegment{0, 10, 60, 10, 3, Black, engine::PenStyle::Dashed, false, dots});
    // A pattern runs on around a corner: the second side starts in a gap.
    auto dashes = std::make_shared<engine::DashPattern>(engine::DashPattern{{15, 10}, 0, engine::LineCap::Butt});
    addLine(page, LineSegment{0, 20, 20, 20, 1, Black, engine::PenStyle::Dashed, false, dashes});
    addLine(page, LineSegment{20, 20, 20, 39, 1, Black, engine::PenStyle::Dashed, false, dashes});
    auto raster = paintPageBackground(page, White);
    ASSERT_TRUE(raster);
    // Dots every 6 pixels, each at most the pen wide.
    int dotCount = 0;
    for (int x = 0, run = 0; x < 60; ++x) {
        bool inked = at(*raster, x, 10) == 0;
        if (inked && run == 0) ++dotCount;
        run = inked ? run + 1 : 0;
        EXPECT_LE(run, 3) << x;
    }
    EXPECT_EQ(dotCount, 11);  // at 0, 6, ... 60, the last one half off the page
    EXPECT_EQ(at(*raster, 5, 20), 0u);
    EXPECT_EQ(at(*raster, 17, 20), 0xFFFFFFu);
    EXPECT_EQ(at(*raster, 20, 22), 0xFFFFFFu);
    EXPECT_EQ(at(*raster, 20, 30), 0u);
}

TEST(BackgroundPainterTest, StrokesKeepTheirPlaceAmongOtherElements) {
    auto page = blankPage(60, 60);
    addLine(page, LineSegment{0, 10, 60, 10, 3, Red, engine::PenStyle::Solid});
    addLine(page, LineSegment{30, 0, 30, 60, 3, Blue, engine::PenStyle::Solid});  // over the red one
    addLine(page, LineSegment{0, 40, 60, 40, 3, Red, engine::PenStyle::Solid});
    addPolygon(page, square(0, 35, 20, 45), Green);                               // over the second red one
    addLine(page, LineSegment{10, 30, 10, 50, 1, Red, engine::PenStyle::Solid});  // over the polygon
    addLine(page, LineSegment{10, 55, 10, 55, 5, Red, engine::PenStyle::Solid});  // a point: nothing
    auto raster = paintPageBackground(page, White);
    ASSERT_TRUE(raster);
    EXPECT_EQ(at(*raster, 30, 10), 0x0000FFu);
    EXPECT_EQ(at(*raster, 20, 10), 0xFF0000u);
    EXPECT_EQ(at(*raster, 5, 40), 0x00FF00u);
    EXPECT_EQ(at(*raster, 40, 40), 0xFF0000u);
    EXPECT_EQ(at(*raster, 10, 40), 0xFF0000u);
    EXPECT_EQ(at(*raster, 10, 55), 0xFFFFFFu);
}

TEST(BackgroundPainterTest, WhiteImagePixelsPaintWhite) {
    auto page = blankPage(40, 20);
    addLine(page, LineSegment{0, 5, 40, 5, 1, Red, engine::PenStyle::Solid});
    addImage(page, 1, 2, {White, Green}, {0, 0, 40, 20});
    auto raster = paintPageBackground(page, Blue);
    ASSERT_TRUE(raster);
    EXPECT_EQ(countNot(*raster, {0, 0, 40, 10}, 0xFFFFFF), 0);
    EXPECT_EQ(countNot(*raster, {0, 10, 40, 20}, 0x00FF00), 0);
}

// A pixel-sized checkerboard drawn at a quarter of its size: each page
// pixel takes the mean of the bitmap pixels it covers, on the page and
// where only part of the image is.
TEST(BackgroundPainterTest, ImagesDrawnSmallerAverageTheirPixels) {
    const int32_t n = 160;
    std::vector<ColorWord> pixels(size_t(n * n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) pixels[size_t(y * n + x)] = (x + y) % 2 ? Black : White;
    for (Rect destination : {Rect{10, 10, 50, 50}, Rect{-20, -20, 20, 20}}) {
        SCOPED_TRACE(destination.left);
        auto page = blankPage(60, 60);
        addImage(page, n, n, pixels, destination);
        auto raster = paintPageBackground(page, Red);
        ASSERT_TRUE(raster);
        int farthest = 0;
        for (int y = std::max(destination.top, 0); y < destination.bottom; ++y) {
            for (int x = std::max(destination.left, 0); x < destination.right; ++x) {
                uint32_t pixel = at(*raster, x, y);
                for (int shift : {0, 8, 16}) farthest = std::max(farthest, std::abs(int(pixel >> shift & 0xFF) - 128));
            }
        }
        EXPECT_LE(farthest, 2);
        EXPECT_EQ(countNot(*raster, {destination.right, 0, 60, 60}, 0xFF0000), 0);
    }
}

// A red | green bitmap drawn larger, its pixels square: they show as
// squares, or blended across the middle.
TEST(BackgroundPainterTest, ImagesDrawnLargerShowSquarePixelsOrBlendThem) {
    struct Case {
        const char* name;
        int32_t width;  // on the page, half as high
        bool interpolate;
        bool stencil;
        bool squares;
    } cases[] = {
        {"enlarged three times: blended", 6, false, false, false},
        {"enlarged twenty times: squares", 40, false, false, true},
        {"enlarged twenty times, asking for interpolation: blended", 40, true, false, false},
        {"stencil mask enlarged three times: squares", 6, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = blankPage(60, 20);
        addImage(page, 2, 1, {Red, Green}, {0, 0, c.width, c.width / 2});
        auto& image = std::get<engine::ImageBlock>(page.elements.back());
        image.interpolate = c.interpolate;
        image.stencil = c.stencil;
        auto raster = paintPageBackground(page, White);
        ASSERT_TRUE(raster);
        const int mixed = countNot(*raster, {0, 0, c.width / 2, c.width / 2}, 0xFF0000) +
                          countNot(*raster, {c.width / 2, 0, c.width, c.width / 2}, 0x00FF00);
        EXPECT_EQ(mixed == 0, c.squares) << mixed;
    }
}

TEST(BackgroundPainterTest, ImagesStayInsideTheClip) {
    auto page = blankPage(40, 40);
    addClip(page, {{0, 0, 20, 40}});
    addImage(page, 1, 1, {Green}, {0, 0, 40, 40});
    auto raster = paintPageBackground(page, White);
    ASSERT_TRUE(raster);
    EXPECT_EQ(countNot(*raster, {0, 0, 20, 40}, 0x00FF00), 0);
    EXPECT_EQ(countNot(*raster, {20, 0, 40, 40}, 0xFFFFFF), 0);
}

TEST(BackgroundPainterTest, ElementsArePaintedInTheirOrder) {
    auto page = blankPage(40, 20);
    addPolygon(page, square(0, 0, 20, 20), Red);
    addImage(page, 2, 1, {Green, White}, {0, 0, 40, 20});  // covers the red square's left half
    addPolygon(page, square(30, 0, 40, 20), Blue);         // covers the image's right edge
    auto raster = paintPageBackground(page, White);
    ASSERT_TRUE(raster);
    EXPECT_EQ(countNot(*raster, {0, 0, 20, 20}, 0x00FF00), 0);
    EXPECT_EQ(countNot(*raster, {20, 0, 30, 20}, 0xFFFFFF), 0);
    EXPECT_EQ(countNot(*raster, {30, 0, 40, 20}, 0x0000FF), 0);
}

TEST(BackgroundPainterTest, BrokenElementsDrawNothingOrOnlyTheirVisiblePart) {
    auto page = blankPage(50, 50);
    addLine(page, LineSegment{INT_MIN, 10, INT_MAX, 10, 1, Black, engine::PenStyle::Solid});
    addPolygon(page, {{INT_MIN, 30}, {INT_MAX, 30}, {INT_MAX, 40}, {INT_MIN, 40}}, Blue);
    addImage(page, 4, 4, std::vector<ColorWord>(16, Red), {0, 0, 50, 50});
    std::get<engine::ImageBlock>(page.elements.back()).pixels.resize(20);  // fewer pixels than its size needs
    addImage(page, 4, 4, std::vector<ColorWord>(16, Red), {0, 0, 50, 50});
    std::get<engine::ImageBlock>(page.elements.back()).stride = 8;  // rows narrower than the bitmap
    addImage(page, 1, 1, {Red}, {0, 0, 0, 50});                     // no width
    page.elements.emplace_back(engine::ImageBlock{});               // no bitmap
    const double nan = std::nan("");
    for (engine::BitmapTransform broken :
         {engine::BitmapTransform{10, 20, 5, 10, 0, 0},  // squeezed flat
          engine::BitmapTransform{nan, 0, 0, 10, 0, 0}, engine::BitmapTransform{1e300, 0, 0, 1e300, -1e300, 0}}) {
        addImage(page, 2, 2, std::vector<ColorWord>(4, Red), {0, 0, 50, 50});
        std::get<engine::ImageBlock>(page.elements.back()).toPage = broken;
    }
    addPolygon(page, square(0, 45, 50, 50), Green);  // what comes after them is still drawn
    auto raster = paintPageBackground(page, White);
    ASSERT_TRUE(raster);
    EXPECT_EQ(countNot(*raster, {0, 45, 50, 50}, 0x00FF00), 0);
    EXPECT_EQ(countNot(*raster, {0, 10, 50, 11}, 0), 0);
    EXPECT_EQ(countNot(*raster, {0, 30, 50, 40}, 0x0000FF), 0);
    EXPECT_EQ(countNot(*raster, {0, 0, 50, 10}, 0xFFFFFF), 0);
    EXPECT_EQ(countNot(*raster, {0, 11, 50, 30}, 0xFFFFFF), 0);
}

namespace {

// The box around the pixels that differ from white, or an empty box.
Rect inkBounds(const PageRaster& raster) {
    Rect box{INT_MAX, INT_MAX, -1, -1};
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            if (raster.pixel(x, y) != 0xFFFFFF) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

}  // namespace

TEST(BackgroundPainterTest, OnlyTextOffTheHorizontalIsPainted) {
    auto horizontal = blankPage(200, 200);
    addText(horizontal, u"HHHH", 100, 150, 30, 0, Black);
    auto raster = paintPageBackground(horizontal, White);
    ASSERT_TRUE(raster);
    EXPECT_EQ(countNot(*raster, {0, 0, 200, 200}, 0xFFFFFF), 0);

    // Turned a quarter counter-clockwise the baseline runs up the page from
    // (100, 150), the glyphs standing to the left of it.
    for (std::string face : {"Arial", "NoSuchFaceAtAll", "@Arial", ""}) {
        SCOPED_TRACE(face);
        auto rotated = blankPage(200, 200);
        addText(rotated, u"HHHH", 100, 150, 30, 900, Black, face);
        raster = paintPageBackground(rotated, White);
        ASSERT_TRUE(raster);
        Rect ink = inkBounds(*raster);
        EXPECT_GE(ink.left, 75);
        EXPECT_LE(ink.right, 101);
        EXPECT_GE(ink.bottom, 140);
        EXPECT_LE(ink.bottom, 151);
        EXPECT_LT(ink.top, 110);  // four glyphs of about 20 pixels each
        EXPECT_GT(ink.top, 50);
    }
}

TEST(BackgroundPainterTest, RotatedTextTakesItsColourAndAngle) {
    auto page = blankPage(200, 200);
    addText(page, u"\x2588\x2588\x2588", 100, 100, 40, 1800, Red);  // full blocks, upside down
    auto raster = paintPageBackground(page, White);
    ASSERT_TRUE(raster);
    Rect ink = inkBounds(*raster);
    EXPECT_LE(ink.right, 101);  // runs to the left of its start
    EXPECT_LT(ink.left, 60);
    EXPECT_GT(ink.bottom, 120);  // what stood above the baseline now hangs below it
    int red = 0;
    for (int x = ink.left; x < ink.right; ++x) red += raster->pixel(x, 110) == 0xFF0000;
    EXPECT_GT(red, 20);
}

TEST(BackgroundPainterTest, TranslucentShapesAndTextLetTheBackgroundThrough) {
    auto page = blankPage(200, 200);
    engine::FillPolygon half{square(0, 0, 20, 20), engine::FillRule::Winding, Black, 128};
    page.elements.emplace_back(half);
    addLine(page, LineSegment{0, 30, 60, 30, 3, Black, engine::PenStyle::Solid, false, nullptr, 64});
    auto raster = paintPageBackground(page, White);
    ASSERT_TRUE(raster);
    EXPECT_NEAR(int(at(*raster, 10, 10) & 0xFF), 127, 2);
    EXPECT_NEAR(int(at(*raster, 30, 30) & 0xFF), 191, 2);

    auto textPage = blankPage(200, 200);
    addText(textPage, u"\x2588", 100, 150, 40, 900, Black);  // a full block
    std::get<engine::TextRun>(textPage.elements.back()).alpha = 128;
    raster = paintPageBackground(textPage, White);
    ASSERT_TRUE(raster);
    Rect ink = inkBounds(*raster);
    ASSERT_LT(ink.left, ink.right);
    EXPECT_NEAR(int(at(*raster, (ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2) & 0xFF), 127, 2);
}

TEST(BackgroundPainterTest, TurnedGlyphTakesTheWidthOfItsAdvance) {
    // One upward glyph: its advance runs up the page, and the glyph is
    // stretched to it (within reason).
    auto inkHeight = [](double advance) {
        auto page = blankPage(200, 200);
        addText(page, u"H", 100, 150, 30, 900, Black);
        auto& run = std::get<engine::TextRun>(page.elements.back());
        run.exactAdvance = 0;
        run.exactAdvanceY = -advance;
        auto raster = paintPageBackground(page, White);
        Rect ink = inkBounds(*raster);
        return ink.bottom - ink.top;
    };
    int natural = inkHeight(22);  // about the face's own advance at this size
    EXPECT_NEAR(inkHeight(33), natural * 1.5, 3);
    EXPECT_NEAR(inkHeight(200), inkHeight(1e-3), 1);  // no glyph's advance: the face's own width
}

namespace {

// A run carrying the PDF's outline of its glyph: here a 40-pixel square
// ring (outer square, inner square the other way round).
engine::TextRun outlinedRun(bool fill, bool stroke) {
    engine::TextRun run;
    run.text = u'O';
    run.faceName = "Arial";
    run.size = 40;
    run.x = 20;
    run.y = 60;
    run.color = Blue;
    auto outline = std::make_shared<engine::GlyphOutline>();
    outline->contours = {{{20, 20}, {60, 20}, {60, 60}, {20, 60}}, {{30, 30}, {30, 50}, {50, 50}, {50, 30}}};
    outline->fill = fill;
    outline->stroke = stroke;
    outline->strokeColor = Red;
    outline->lineWidth = 4;
    run.outline = outline;
    return run;
}

}  // namespace

// Outlined text is painted as the PDF's render mode says, upright or not:
// stroked along its contours in the stroke colour and width, filled in the
// run's colour with its alpha, holes left open.
TEST(BackgroundPainterTest, GlyphOutlinesArePaintedAsTheRenderModeSays) {
    struct Case {
        const char* name;
        bool fill;
        bool stroke;
        uint8_t alpha;
        bool hidden;
        uint32_t solid;  // inside the ring, clear of the stroke
        uint32_t edge;   // on the outer contour
        uint32_t hole;   // in the inner square, clear of the stroke
    };
    const uint32_t white = rasterColor(White), red = rasterColor(Red), blue = rasterColor(Blue);
    const Case cases[] = {
        {"Stroked", false, true, 255, false, white, red, white},
        {"FilledAndStroked", true, true, 255, false, blue, red, white},
        {"Filled", true, false, 255, false, blue, blue, white},
        {"Hidden", true, true, 255, true, white, white, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = blankPage(100, 100);
        engine::TextRun run = outlinedRun(c.fill, c.stroke);
        run.alpha = c.alpha;
        run.hidden = c.hidden;
        page.elements.emplace_back(run);
        auto raster = paintPageBackground(page, White);
        ASSERT_TRUE(raster);
        EXPECT_EQ(at(*raster, 25, 40), c.solid);
        EXPECT_EQ(at(*raster, 40, 20), c.edge);
        EXPECT_EQ(at(*raster, 40, 40), c.hole);
        EXPECT_EQ(at(*raster, 5, 5), white);
    }
    auto page = blankPage(100, 100);
    engine::TextRun translucent = outlinedRun(true, false);
    translucent.alpha = 128;
    page.elements.emplace_back(translucent);
    auto raster = paintPageBackground(page, White);
    ASSERT_TRUE(raster);
    EXPECT_NEAR(int(at(*raster, 25, 40) >> 16 & 0xFF), 127, 2);  // red channel of half blue over white
    EXPECT_EQ(at(*raster, 25, 40) & 0xFF, 0xFFu);
}

// The background shows outlined text, so its HTML copy turns transparent
// once the picture is written; without a picture it stays visible.
TEST(BackgroundPainterTest, OutlinedTextIsHiddenOnlyWhenThePictureShowsIt) {
    for (bool writeImages : {true, false}) {
        SCOPED_TRACE(writeImages);
        test::ScratchFolder folder;
        auto page = blankPage(100, 100);
        page.elements.emplace_back(outlinedRun(false, true));
        html::PageOptions options;
        options.writeImages = writeImages;
        html::writePageImage(page, folder.file("pg_0001.htm"), options);
        EXPECT_EQ(std::get<engine::TextRun>(page.elements.back()).hidden, writeImages);
    }
}
