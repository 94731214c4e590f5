// Images with their own opacity, transparency groups and soft masks in the
// background painter, and what they cover for hidden text.
#include "PaintFixtures.h"
#include "html/BackgroundPainter.h"
#include "html/CoveredText.h"
#include "html/LayerPainter.h"

#include <gtest/gtest.h>

using namespace folivex;
using namespace folivex::testing;
using engine::LayerChange;
using engine::LayerStep;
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

void addLayer(engine::PageContent& page, LayerStep step, uint8_t alpha = 255) {
    page.elements.emplace_back(LayerChange{step, alpha});
}

// A 2 x 1 black bitmap whose pixels carry the given opacities.
engine::ImageBlock blackWithOpacity(uint8_t left, uint8_t right, Rect destination) {
    engine::ImageBlock image{
        destination.left,
        destination.top,
        destination.right - destination.left,
        destination.bottom - destination.top,
        2,
        1,
        8,
        {0, 0, 0, left, 0, 0, 0, right},
        engine::stretchedOnto(destination.left, destination.top, destination.right - destination.left,
                              destination.bottom - destination.top, 2, 1)};
    image.perPixelAlpha = true;
    return image;
}

int redAt(const PageRaster& raster, int x, int y) { return int(raster.pixel(x, y) >> 16); }

}  // namespace

TEST(TransparencyPaintTest, ImagesAreLaidOverThePageWithTheirOpacity) {
    auto page = blankPage(100, 100);
    page.elements.emplace_back(blackWithOpacity(255, 0, {0, 0, 40, 10}));  // opaque | clear
    auto half = blackWithOpacity(128, 255, {0, 20, 40, 30});               // half | opaque,
    half.alpha = 128;                                                      // all at half
    page.elements.emplace_back(half);
    addImage(page, 1, 1, {White}, {50, 0, 60, 10});  // opaque white
    page.elements.emplace_back(blackWithOpacity(255, 255, {50, 20, 60, 30}));
    std::get<engine::ImageBlock>(page.elements.back()).pixels = {255, 255, 255, 255, 255, 255, 255, 255};

    auto raster = paintPageBackground(page, Red);
    ASSERT_TRUE(raster);
    EXPECT_EQ(redAt(*raster, 5, 5), 0);
    EXPECT_EQ(redAt(*raster, 35, 5), 255);
    EXPECT_NEAR(redAt(*raster, 5, 25), 191, 2);            // a quarter black
    EXPECT_NEAR(redAt(*raster, 35, 25), 127, 2);           // half black
    EXPECT_EQ(raster->pixel(55, 5), rasterColor(White));   // white is a colour like any other,
    EXPECT_EQ(raster->pixel(55, 25), rasterColor(White));  // with an opacity per pixel or without
}

// Two overlapping opaque boxes in a group at half opacity: the group is
// laid down once, so the overlap is as light as the rest.
TEST(TransparencyPaintTest, GroupIsLaidDownOnceWithItsOpacity) {
    auto page = blankPage(100, 100);
    addLayer(page, LayerStep::OpenGroup);
    addBox(page, {0, 0, 60, 20}, Black);
    addBox(page, {40, 0, 100, 20}, Black);
    addLayer(page, LayerStep::CloseGroup, 128);
    addBox(page, {0, 50, 20, 70}, Black);  // after the group: opaque again

    auto raster = paintPageBackground(page, White);
    ASSERT_TRUE(raster);
    EXPECT_NEAR(redAt(*raster, 10, 10), 127, 2);
    EXPECT_NEAR(redAt(*raster, 50, 10), 127, 2);
    EXPECT_EQ(redAt(*raster, 10, 60), 0);
    EXPECT_EQ(redAt(*raster, 10, 30), 255);
}

// A clip set inside a group ends with it; the clip in force after it is
// the one the page's records say.
TEST(TransparencyPaintTest, ClipAfterAGroupIsTheRecordedOne) {
    auto page = blankPage(100, 100);
    addClip(page, {{0, 0, 50, 100}});
    addLayer(page, LayerStep::OpenGroup);
    addClip(page, {{0, 0, 10, 100}});
    addBox(page, {0, 0, 100, 10}, Black);
    addLayer(page, LayerStep::CloseGroup, 255);
    addBox(page, {0, 20, 100, 30}, Black);

    auto raster = paintPageBackground(page, White);
    ASSERT_TRUE(raster);
    EXPECT_EQ(redAt(*raster, 5, 5), 0);
    EXPECT_EQ(redAt(*raster, 20, 5), 255);
    // The clip of 0..10 was recorded last, so it holds after the group.
    EXPECT_EQ(redAt(*raster, 5, 25), 0);
    EXPECT_EQ(redAt(*raster, 20, 25), 255);
}

TEST(TransparencyPaintTest, SoftMaskShowsDrawingWhereItsGroupIsLightOrOpaque) {
    struct Case {
        const char* name;
        bool luminosity;
        ColorWord maskColor;
        uint8_t maskAlpha;
        std::vector<uint8_t> transfer;
        int expectedRed;  // of the black box, where the mask's group drew
    } cases[] = {
        {"luminosity of white shows", true, White, 255, {}, 0},
        {"luminosity of black hides", true, Black, 255, {}, 255},
        {"alpha of a half-opaque fill", false, Black, 128, {}, 127},
        {"transfer turns white into nothing", true, White, 255, std::vector<uint8_t>(256, 0), 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = blankPage(100, 100);
        addLayer(page, LayerStep::OpenMask);
        addBox(page, {0, 0, 50, 100}, c.maskColor, c.maskAlpha);
        LayerChange set{LayerStep::SetMask};
        set.luminosity = c.luminosity;
        set.transfer = c.transfer;
        page.elements.emplace_back(set);
        addBox(page, {0, 0, 100, 100}, Black);
        addLayer(page, LayerStep::ClearMask);
        addBox(page, {90, 90, 100, 100}, Blue);  // after the mask: unmasked

        auto raster = paintPageBackground(page, White);
        ASSERT_TRUE(raster);
        EXPECT_NEAR(redAt(*raster, 25, 50), c.expectedRed, 2);
        EXPECT_EQ(redAt(*raster, 75, 50), 255);  // outside the mask's group: hidden
        EXPECT_EQ(raster->pixel(95, 95), rasterColor(Blue));
    }
}

// Layers nested far deeper than the painter opens, some never closed:
// drawing goes on, a mask's group past the limit is not drawn.
TEST(TransparencyPaintTest, DeeplyNestedLayersStayWithinTheLimit) {
    auto page = blankPage(100, 100);
    for (int i = 0; i < 200; ++i) addLayer(page, LayerStep::OpenGroup);
    addLayer(page, LayerStep::OpenMask);
    addBox(page, {0, 0, 100, 100}, Green);  // the mask's group itself: never shown
    addLayer(page, LayerStep::SetMask);
    addBox(page, {0, 0, 10, 10}, Black);
    addLayer(page, LayerStep::ClearMask);
    for (int i = 0; i < 100; ++i) addLayer(page, LayerStep::CloseGroup, 255);
    addLayer(page, LayerStep::ClearMask);  // with no mask set: nothing
    addBox(page, {20, 20, 30, 30}, Black);

    auto raster = paintPageBackground(page, White);
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->pixel(5, 5), rasterColor(Black));
    EXPECT_EQ(raster->pixel(25, 25), rasterColor(Black));
    EXPECT_EQ(raster->pixel(50, 50), rasterColor(White));
}

TEST(TransparencyPaintTest, TranslucentImagesAndLayersCoverNoText) {
    struct Case {
        const char* name;
        std::vector<engine::PageElement> after;  // drawn over the run
        bool hidden;
    } cases[] = {
        {"opaque image", {blackWithOpacity(255, 255, {0, 0, 200, 200})}, true},
        {"image with a clear pixel", {blackWithOpacity(255, 0, {0, 0, 200, 200})}, false},
        {"opaque group",
         {LayerChange{LayerStep::OpenGroup}, engine::FillPolygon{{{0, 0}, {200, 0}, {200, 200}, {0, 200}}},
          LayerChange{LayerStep::CloseGroup, 255}},
         true},
        {"translucent group",
         {LayerChange{LayerStep::OpenGroup}, engine::FillPolygon{{{0, 0}, {200, 0}, {200, 200}, {0, 200}}},
          LayerChange{LayerStep::CloseGroup, 200}},
         false},
        {"box in a mask's group",
         {LayerChange{LayerStep::OpenMask}, engine::FillPolygon{{{0, 0}, {200, 0}, {200, 200}, {0, 200}}},
          LayerChange{LayerStep::SetMask}, LayerChange{LayerStep::ClearMask}},
         false},
        {"box under a mask",
         {LayerChange{LayerStep::OpenMask}, LayerChange{LayerStep::SetMask},
          engine::FillPolygon{{{0, 0}, {200, 0}, {200, 200}, {0, 200}}}, LayerChange{LayerStep::ClearMask}},
         false},
        {"box after the mask",
         {LayerChange{LayerStep::OpenMask}, LayerChange{LayerStep::SetMask}, LayerChange{LayerStep::ClearMask},
          engine::FillPolygon{{{0, 0}, {200, 0}, {200, 200}, {0, 200}}}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = blankPage(300, 300);
        addText(page, u"Word", 100, 100, 20, 0, Black);
        for (const auto& element : c.after) page.elements.push_back(element);
        html::hideCoveredText(page);
        EXPECT_EQ(std::get<engine::TextRun>(page.elements[1]).hidden, c.hidden);
    }
}
