// Strokes, fills and clip changes as the capture device records them.
#include "engine/EngineFixture.h"

using namespace folivex::engine;
using namespace folivex::testing;
using folivex::geometry::Region;

namespace {

constexpr int32_t PageWidth = 612;
constexpr int32_t PageHeight = 792;

const char* const Circle =
    "100 50 m 100 77.6 77.6 100 50 100 c 22.4 100 0 77.6 0 50 c 0 22.4 22.4 0 50 0 c 77.6 0 100 22.4 100 50 c\n";
const char* const SecondCircle =
    "300 50 m 300 77.6 277.6 100 250 100 c 222.4 100 200 77.6 200 50 c 200 22.4 222.4 0 250 0 c "
    "277.6 0 300 22.4 300 50 c\n";

Extraction extractContent(const std::string& content, int32_t resolution = 72, PageSetup setup = {}) {
    PdfBuilder pdf;
    pdf.addPage(content, setup);
    return extractFixture(pdf, testName(), resolution);
}

Region fullPage(int32_t width = PageWidth, int32_t height = PageHeight) {
    return Region::rectangle(0, 0, width, height);
}

}  // namespace

TEST(PageClipTest, BlankPageHoldsOnlyTheFullPageClip) {
    Extraction result = extractContent("");
    ASSERT_TRUE(result.page);
    EXPECT_EQ(result.page->width, PageWidth);
    EXPECT_EQ(result.page->height, PageHeight);
    ASSERT_EQ(result.page->elements.size(), 1u);
    EXPECT_EQ(clipRegionOf(result.page->elements[0]), fullPage());
    EXPECT_TRUE(result.links.empty());
}

TEST(PageClipTest, FirstClipIsThePageRectangle) {
    Extraction result = extractContent("", 100);
    ASSERT_TRUE(result.page);
    // 612 x 792 points at 100 dpi: 850 x 1100 pixels.
    EXPECT_EQ(result.page->width, 850);
    EXPECT_EQ(result.page->height, 1100);
    const ClipChange& clip = std::get<ClipChange>(result.page->elements.at(0));
    EXPECT_FALSE(clip.unclipped);
    EXPECT_EQ(clip.rectangles, (std::vector<PixelRect>{{0, 0, 850, 1100}}));
}

// Saving, restoring and clipping to what is visible already leave the clip
// as it was.
TEST(PageClipTest, OnlyChangesOfTheClipAreRecorded) {
    for (const char* content : {"q Q", "q q Q Q", "0 0 612 792 re W n", "q -10 -10 700 900 re W n Q"}) {
        SCOPED_TRACE(content);
        Extraction result = extractContent(content);
        ASSERT_TRUE(result.page);
        ASSERT_EQ(result.page->elements.size(), 1u);
        EXPECT_EQ(clipRegionOf(result.page->elements[0]), fullPage());
    }
}

// (The interpreter stops the content at such a restore.)
// Strokes on either side of a save or restore are marked as such, even
// when the clip stays the same.
TEST(PageClipTest, LinesAfterASaveOrRestoreAreMarked) {
    Extraction result = extractContent("0 0 m 9 9 l S 0 0 m 8 8 l S q 0 0 m 7 7 l S Q 0 0 m 6 6 l S 0 0 m 5 5 l S");
    ASSERT_TRUE(result.page);
    std::vector<bool> marked;
    for (const PageElement* line : elementsOf(*result.page, ElementKind::Line))
        marked.push_back(std::get<LineSegment>(*line).afterStateChange);
    EXPECT_EQ(marked, (std::vector<bool>{true, false, true, true, false}));
}

TEST(PageClipTest, RestoreWithoutSaveRecordsNothing) {
    Extraction result = extractContent("0 0 m 10 10 l S q Q Q");
    ASSERT_TRUE(result.page);
    EXPECT_EQ(kindsOf(*result.page), (std::vector{ElementKind::Clip, ElementKind::Line}));
}

TEST(PageClipTest, RestoreBringsBackTheSavedClip) {
    Extraction result = extractContent("q 10 10 100 100 re W n Q 0 0 m 10 10 l S");
    ASSERT_TRUE(result.page);
    ASSERT_EQ(kindsOf(*result.page),
              (std::vector{ElementKind::Clip, ElementKind::Clip, ElementKind::Clip, ElementKind::Line}));
    EXPECT_EQ(clipRegionOf(result.page->elements[1]), Region::rectangle(10, 682, 110, 782));
    EXPECT_EQ(clipRegionOf(result.page->elements[2]), fullPage());
}

TEST(PageClipTest, SavesLeftOpenByTheContentAreRestoredAfterIt) {
    Extraction result = extractContent("q 10 10 100 100 re W n");
    ASSERT_TRUE(result.page);
    ASSERT_EQ(result.page->elements.size(), 3u);
    EXPECT_EQ(clipRegionOf(result.page->elements.back()), fullPage());
}

TEST(PageClipTest, RotatedPageSwapsWidthAndHeight) {
    PageSetup setup;
    setup.rotate = 90;
    Extraction result = extractContent("", 72, setup);
    ASSERT_TRUE(result.page);
    EXPECT_EQ(result.page->width, 792);
    EXPECT_EQ(result.page->height, 612);
    EXPECT_EQ(clipRegionOf(result.page->elements.at(0)), fullPage(792, 612));
}

TEST(PageClipTest, CropBoxSetsThePageSizeAndComesFirstAsAClip) {
    PageSetup setup;
    setup.cropBox = "[100 100 400 500]";
    Extraction result = extractContent("150 150 m 612 792 l S", 72, setup);
    ASSERT_TRUE(result.page);
    EXPECT_EQ(result.page->width, 300);
    EXPECT_EQ(result.page->height, 400);
    // The crop box is the whole page: clipping to it changes nothing.
    ASSERT_EQ(kindsOf(*result.page), (std::vector{ElementKind::Clip, ElementKind::Line}));
    EXPECT_EQ(clipRegionOf(result.page->elements[0]), fullPage(300, 400));
    const LineSegment& line = std::get<LineSegment>(result.page->elements[1]);
    EXPECT_EQ((PixelPoint{line.x0, line.y0}), (PixelPoint{50, 350}));
}

TEST(PageClipTest, TwoDisjointRectanglesClipToTheirUnion) {
    Extraction result = extractContent("10 10 50 50 re 200 200 50 50 re W n");
    ASSERT_TRUE(result.page);
    ASSERT_EQ(result.page->elements.size(), 2u);
    Region expected = Region::rectangle(10, 732, 60, 782).united(Region::rectangle(200, 542, 250, 592));
    EXPECT_EQ(clipRegionOf(result.page->elements[1]), expected);
}

TEST(PageClipTest, ClipsIntersect) {
    Extraction result = extractContent("0 0 100 100 re W n 50 50 100 100 re W n");
    ASSERT_TRUE(result.page);
    ASSERT_EQ(result.page->elements.size(), 3u);
    EXPECT_EQ(clipRegionOf(result.page->elements[2]), Region::rectangle(50, 692, 100, 742));
}

TEST(PageClipTest, EmptyClipPathHidesEverything) {
    Extraction result = extractContent("0 0 0 0 re W n");
    ASSERT_TRUE(result.page);
    ASSERT_EQ(result.page->elements.size(), 2u);
    EXPECT_TRUE(clipRegionOf(result.page->elements[1]).isEmpty());
}

TEST(PageClipTest, FillRuleDecidesWhetherTheStarCentreIsClipped) {
    const std::string star = "100 100 m 129 190 l 52 135 l 148 135 l 71 190 l h ";
    for (auto [op, centreInside] : {std::pair{"W n", true}, std::pair{"W* n", false}}) {
        SCOPED_TRACE(op);
        Extraction result = extractContent(star + op);
        ASSERT_TRUE(result.page);
        Region clip = clipRegionOf(result.page->elements.at(1));
        EXPECT_EQ(clip.contains(100, 792 - 150), centreInside);
        EXPECT_TRUE(clip.contains(100, 792 - 110));  // inside the lower arm
        EXPECT_FALSE(clip.contains(60, 792 - 110));  // beside it
    }
}

TEST(StrokeTest, ThinRectangleGivesFourLinesOfWidthOne) {
    Extraction result = extractContent("0.2 w 1 0 0 RG 10 10 100 100 re S", 100);
    ASSERT_TRUE(result.page);
    std::vector<const PageElement*> lines = elementsOf(*result.page, ElementKind::Line);
    ASSERT_EQ(lines.size(), 4u);
    for (const PageElement* element : lines) {
        EXPECT_EQ(std::get<LineSegment>(*element).width, 1);
        EXPECT_EQ(std::get<LineSegment>(*element).color, makeColorWord(255, 0, 0));
        EXPECT_EQ(std::get<LineSegment>(*element).pen, PenStyle::Solid);
    }
    // (10, 10) points at 100 dpi: 13.89 -> 14 across, 1100 - 13.89 -> 1086 down.
    EXPECT_EQ(startOf(lines[0]), (PixelPoint{14, 1086}));
    EXPECT_EQ(endOf(lines[3]), (PixelPoint{14, 1086}));
}

TEST(StrokeTest, WidthIsTransformedAndDashStateKept) {
    Extraction result = extractContent("2 0 0 2 0 0 cm 3 w [4 2] 0 d 0 0 m 100 0 l 100 100 l S");
    ASSERT_TRUE(result.page);
    std::vector<const PageElement*> lines = elementsOf(*result.page, ElementKind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::get<LineSegment>(*lines[0]).width, 6);
    EXPECT_EQ(std::get<LineSegment>(*lines[0]).pen, PenStyle::Dashed);
    EXPECT_EQ(std::get<LineSegment>(*lines[1]).x1, 200);
    EXPECT_EQ(std::get<LineSegment>(*lines[1]).y1, 792 - 200);
    // The pattern in pixels, shared by the stroke's segments.
    const auto& dash = std::get<LineSegment>(*lines[0]).dash;
    ASSERT_TRUE(dash);
    EXPECT_EQ(dash->lengths, (std::vector<double>{8, 4}));
    EXPECT_EQ(dash->cap, LineCap::Butt);
    EXPECT_EQ(std::get<LineSegment>(*lines[1]).dash, dash);
}

TEST(StrokeTest, FillAndStrokeOpacityAreKept) {
    PageSetup setup;
    setup.resources = "/ExtGState << /Half << /ca 0.5 /CA 0.25 >> /Odd << /ca 7 >> >>";
    Extraction result = extractContent(
        "/Half gs 10 10 m 60 10 l 35 60 l f 0 0 m 100 0 l S /Odd gs 10 10 m 60 10 l 35 60 l f", 72, setup);
    ASSERT_TRUE(result.page);
    std::vector<const PageElement*> polygons = elementsOf(*result.page, ElementKind::Polygon);
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(std::get<FillPolygon>(*polygons[0]).alpha, 128);
    EXPECT_EQ(std::get<FillPolygon>(*polygons[1]).alpha, 255);  // out of range: Poppler keeps the last good one or 1
    std::vector<const PageElement*> lines = elementsOf(*result.page, ElementKind::Line);
    ASSERT_FALSE(lines.empty());
    // The translucent fill gets no outline (over its own edge it would
    // darken it twice); the stroke keeps its own opacity, the opaque fill's
    // outline is opaque.
    ASSERT_EQ(lines.size(), 4u);  // the stroke, then the opaque triangle's three sides
    EXPECT_EQ(std::get<LineSegment>(*lines.front()).alpha, 64);
    EXPECT_EQ(std::get<LineSegment>(*lines.back()).alpha, 255);
}

TEST(StrokeTest, DashPatternsThatCannotBeDrawnAsGivenFallBackToPlainDashes) {
    struct Case {
        const char* dash;
        bool kept;
        std::vector<double> lengths;
        double phase;
        LineCap cap;
    };
    const Case cases[] = {
        {"1 J [0 4] 0 d", true, {0, 4}, 0, LineCap::Round},  // dots
        {"2 J [3] 5 d", true, {3}, 5, LineCap::Square},      // odd count: period 6
        {"[-1 4] 0 d", false, {}, 0, LineCap::Butt},
        {"[0.1 0.2] 0 d", false, {}, 0, LineCap::Butt},  // a third of a pixel in all
        {"[0 0] 0 d", false, {}, 0, LineCap::Butt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dash);
        Extraction result = extractContent(std::string(c.dash) + " 0 0 m 100 0 l S");
        ASSERT_TRUE(result.page);
        std::vector<const PageElement*> lines = elementsOf(*result.page, ElementKind::Line);
        ASSERT_EQ(lines.size(), 1u);
        const LineSegment& line = std::get<LineSegment>(*lines[0]);
        EXPECT_EQ(line.pen, PenStyle::Dashed);
        ASSERT_EQ(bool(line.dash), c.kept);
        if (!c.kept) continue;
        EXPECT_EQ(line.dash->lengths, c.lengths);
        EXPECT_EQ(line.dash->phase, c.phase);
        EXPECT_EQ(line.dash->cap, c.cap);
    }
}

TEST(StrokeTest, PointsFarOutsideAreHeldNearThePage) {
    Extraction result = extractContent("100000000000000000000 0 0 100000000000000000000 0 0 cm 0 0 m 1 -1 l S");
    ASSERT_TRUE(result.page);
    std::vector<const PageElement*> lines = elementsOf(*result.page, ElementKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(std::get<LineSegment>(*lines[0]).x1, 2 * PageWidth);
    EXPECT_EQ(std::get<LineSegment>(*lines[0]).y1, 2 * PageHeight);
}

TEST(FillTest, CircleIsOnePolygonWithItsControlPointsAndAnOutline) {
    Extraction result = extractContent(std::string("0.5 g ") + Circle + "f");
    ASSERT_TRUE(result.page);
    std::vector<ElementKind> expected{ElementKind::Clip, ElementKind::Polygon};
    expected.insert(expected.end(), 12, ElementKind::Line);
    ASSERT_EQ(kindsOf(*result.page), expected);
    const FillPolygon& polygon = std::get<FillPolygon>(result.page->elements[1]);
    EXPECT_EQ(polygon.points.size(), 13u);
    EXPECT_EQ(polygon.fillRule, FillRule::Winding);
    EXPECT_EQ(polygon.color, makeColorWord(127, 127, 127));
    EXPECT_EQ(polygon.points[1], (PixelPoint{100, 792 - 78}));  // a control point
    for (size_t i = 2; i < expected.size(); ++i) {
        const LineSegment& line = std::get<LineSegment>(result.page->elements[i]);
        EXPECT_EQ(line.width, 1);
        EXPECT_EQ(line.color, polygon.color);
        EXPECT_EQ((PixelPoint{line.x0, line.y0}), polygon.points[i - 2]);
        EXPECT_EQ((PixelPoint{line.x1, line.y1}), polygon.points[i - 1]);
    }
}

TEST(FillTest, TwoCirclesMakeOneCompoundPolygonWithoutOutline) {
    Extraction result = extractContent(std::string(Circle) + SecondCircle + "f*");
    ASSERT_TRUE(result.page);
    ASSERT_EQ(kindsOf(*result.page), (std::vector{ElementKind::Clip, ElementKind::Polygon}));
    const FillPolygon& polygon = std::get<FillPolygon>(result.page->elements[1]);
    ASSERT_EQ(polygon.points.size(), 27u);
    EXPECT_EQ(polygon.fillRule, FillRule::EvenOdd);
    EXPECT_EQ(polygon.points[13], polygon.points[0]);  // the second circle is joined through the first point
    EXPECT_EQ(polygon.points[14], (PixelPoint{300, 792 - 50}));
}

TEST(FillTest, OpenSubpathIsClosed) {
    Extraction result = extractContent("10 10 m 100 10 l 100 100 l f");
    ASSERT_TRUE(result.page);
    const FillPolygon& polygon = std::get<FillPolygon>(*elementsOf(*result.page, ElementKind::Polygon).at(0));
    ASSERT_EQ(polygon.points.size(), 4u);
    EXPECT_EQ(polygon.points[3], polygon.points[0]);
    EXPECT_EQ(elementsOf(*result.page, ElementKind::Line).size(), 3u);
}

// An upright rectangle covers its own pixels; the one-pixel outline would
// make a 1.3-pixel table rule three pixels thick. Thinner rectangles and
// other shapes keep it, so that they still show.
TEST(FillTest, OnlyShapesThatNeedItGetTheFillOutline) {
    struct Case {
        const char* content;
        size_t outlineLines;
    };
    const Case cases[] = {
        {"10 10 500 0.96 re f", 0},                  // a table rule, 1 px after rounding
        {"10 10 0.96 300 re f*", 0},                 // the same upright
        {"10 10 m 10 20 l 30 20 l 30 10 l h f", 0},  // a rectangle drawn as a path
        {"10 10 500 0.3 re f", 4},                   // rounds to no height: the outline shows it
        {"10 10 m 60 10 l 35 60 l f", 3},            // a triangle
        {"10 10 m 60 12 l 58 62 l 8 60 l h f", 4},   // a slanted square
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        Extraction result = extractContent(c.content);
        ASSERT_TRUE(result.page);
        EXPECT_EQ(elementsOf(*result.page, ElementKind::Polygon).size(), 1u);
        EXPECT_EQ(elementsOf(*result.page, ElementKind::Line).size(), c.outlineLines);
    }
}

TEST(FillTest, HoleAfterADegenerateSubpathStaysAHole) {
    // A square, a zero-area subpath, then a smaller square inside the first:
    // under even-odd the inner square is a hole of the same polygon.
    Extraction result = extractContent("0 0 100 100 re 10 10 m 20 10 l 30 30 40 40 re f*");
    ASSERT_TRUE(result.page);
    std::vector<const PageElement*> polygons = elementsOf(*result.page, ElementKind::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    Region area = Region::polygon(std::get<FillPolygon>(*polygons[0]).points, FillRule::EvenOdd);
    EXPECT_FALSE(area.contains(50, 792 - 50));
    EXPECT_TRUE(area.contains(5, 792 - 5));
}
