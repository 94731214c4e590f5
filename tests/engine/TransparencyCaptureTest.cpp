// Opacity of images, transparency groups and soft masks as the engine
// records them.
#include "EngineFixture.h"
#include "support/ImageElements.h"
#include "support/PdfBuilder.h"
#include "engine/TransparencyLayers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace folivex;
using namespace folivex::engine;
using namespace folivex::testing;

namespace {

const std::string GreyImage = "/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray "
                              "/BitsPerComponent 8";
const std::string Form = "/Type /XObject /Subtype /Form /BBox [0 0 200 200]";
const std::string Group = " /Group << /S /Transparency >>";

std::vector<const LayerChange*> layersOf(const PageContent& page) {
    std::vector<const LayerChange*> layers;
    for (const PageElement& element : page.elements)
        if (const auto* layer = std::get_if<LayerChange>(&element)) layers.push_back(layer);
    return layers;
}

std::vector<LayerStep> stepsOf(const PageContent& page) {
    std::vector<LayerStep> steps;
    for (const LayerChange* layer : layersOf(page)) steps.push_back(layer->step);
    return steps;
}

// The page's element kinds, clip records left out.
std::vector<ElementKind> drawnKinds(const PageContent& page) {
    std::vector<ElementKind> kinds;
    for (ElementKind kind : kindsOf(page))
        if (kind != ElementKind::Clip) kinds.push_back(kind);
    return kinds;
}

// A 200 x 200 point page with /GS1 (fill opacity 0.5), the image /Im1 and
// the forms given as /Fm1, /Fm2 ... (each its dictionary entries and
// content); a form's name in `extGStates` stands for a reference to it.
Extraction capture(const std::string& content, const std::vector<std::pair<std::string, std::string>>& forms = {},
                   const std::string& extGStates = "") {
    PdfBuilder pdf;
    const int image = pdf.addStream(GreyImage, std::string(1, '\x40'));
    std::string xobjects = "/Im1 " + PdfBuilder::ref(image);
    std::string states = extGStates;
    for (size_t i = 0; i < forms.size(); ++i) {
        const std::string name = "/Fm" + std::to_string(i + 1);
        const std::string ref = PdfBuilder::ref(pdf.addStream(forms[i].first, forms[i].second));
        xobjects += " " + name + " " + ref;
        if (size_t at = states.find(name); at != std::string::npos) states.replace(at, name.size(), ref);
    }
    PageSetup setup;
    setup.mediaBox = "[0 0 200 200]";
    setup.resources = "/XObject << " + xobjects + " >> /ExtGState << /GS1 << /ca 0.5 >> " + states +
                      " >> /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>";
    pdf.addPage(content, setup);
    return extractFixture(pdf, ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

}  // namespace

TEST(TransparencyCaptureTest, ImagesTakeTheFillOpacity) {
    Extraction result = capture("q 10 0 0 10 0 0 cm /Im1 Do Q /GS1 gs q 10 0 0 10 20 0 cm /Im1 Do Q "
                                "q 10 0 0 10 40 0 cm BI /W 1 /H 1 /IM true ID\n\x00\nEI Q");
    ASSERT_TRUE(result.page);
    auto images = imagesOf(*result.page);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0]->alpha, 255);
    EXPECT_EQ(images[1]->alpha, 128);
    EXPECT_EQ(images[2]->alpha, 128);  // a stencil mask paints with the fill
}

TEST(TransparencyCaptureTest, GroupIsRecordedAroundItsDrawingWithTheOpacityItIsPaintedWith) {
    Extraction result = capture("q /GS1 gs /Fm1 Do Q 0 0 5 5 re f", {{Form + Group, "0 0 50 50 re f"}});
    ASSERT_TRUE(result.page);
    EXPECT_EQ(drawnKinds(*result.page),
              (std::vector{ElementKind::Layer, ElementKind::Path, ElementKind::Layer, ElementKind::Path}));
    auto layers = layersOf(*result.page);
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0]->step, LayerStep::OpenGroup);
    EXPECT_EQ(layers[1]->step, LayerStep::CloseGroup);
    EXPECT_EQ(layers[1]->alpha, 128);
    // Inside the group the fill is opaque; the group carries the opacity.
    for (const PageElement& element : result.page->elements) {
        if (const auto* fill = std::get_if<PaintedPath>(&element)) {
            EXPECT_EQ(fill->alpha, 255);
        }
    }
}

// A luminosity mask set by the graphics state: its group is recorded (text
// in it only shapes the mask), the drawing after it is masked until the
// state it was set in is restored.
TEST(TransparencyCaptureTest, SoftMaskOfTheGraphicsStateIsSetAndClearedWithItsState) {
    Extraction result = capture("q /SM1 gs 0 0 100 100 re f Q 0 0 5 5 re f",
                                {{Form + " /Group << /S /Transparency /CS /DeviceGray >>",
                                  "1 g 0 0 50 50 re f BT /F1 12 Tf 10 10 Td (Mask) Tj ET"}},
                                "/SM1 << /SMask << /S /Luminosity /G /Fm1 /BC [1] >> >>");
    ASSERT_TRUE(result.page);
    EXPECT_EQ(stepsOf(*result.page), (std::vector{LayerStep::OpenMask, LayerStep::SetMask, LayerStep::ClearMask}));
    auto layers = layersOf(*result.page);
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_TRUE(layers[1]->luminosity);
    EXPECT_EQ(layers[1]->backdrop, makeColorWord(255, 255, 255));
    EXPECT_FALSE(layers[1]->replacesMask);
    EXPECT_EQ(elementsOf(*result.page, ElementKind::Text).size(), 0u);
    // The mask's own box, then the masked box, then the box after the mask.
    std::vector<size_t> boxes;
    size_t clearAt = 0;
    for (size_t i = 0; i < result.page->elements.size(); ++i) {
        if (std::holds_alternative<PaintedPath>(result.page->elements[i])) boxes.push_back(i);
        if (const auto* layer = std::get_if<LayerChange>(&result.page->elements[i]))
            if (layer->step == LayerStep::ClearMask) clearAt = i;
    }
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_LT(boxes[1], clearAt);
    EXPECT_GT(boxes[2], clearAt);
}

TEST(TransparencyCaptureTest, GroupsNestedPastTheLimitAreDrawnWithoutLayers) {
    // Fm1 draws Fm2 ... Fm40, each a group drawing a box and the next.
    std::vector<std::pair<std::string, std::string>> forms;
    const int depth = 40;
    for (int i = 1; i <= depth; ++i) {
        std::string content = "0 0 1 1 re f";
        if (i < depth) content += " /Fm" + std::to_string(i + 1) + " Do";
        forms.push_back({Form + Group, content});
    }
    Extraction result = capture("/Fm1 Do", forms);
    ASSERT_TRUE(result.page);
    EXPECT_EQ(elementsOf(*result.page, ElementKind::Path).size(), size_t(depth));
    int open = 0, deepest = 0, closed = 0;
    for (LayerStep step : stepsOf(*result.page)) {
        open += step == LayerStep::OpenGroup ? 1 : -1;
        closed += step == LayerStep::CloseGroup;
        deepest = std::max(deepest, open);
    }
    EXPECT_EQ(open, 0);
    EXPECT_EQ(deepest, int(TransparencyLayers::MaxLayerDepth));
    EXPECT_EQ(closed, int(TransparencyLayers::MaxLayerDepth));
}
