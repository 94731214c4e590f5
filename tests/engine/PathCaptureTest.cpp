// Strokes, fills and clip changes as the capture device records them:
// paths in exact page pixels, curves kept.
#include "engine/EngineFixture.h"
#include "engine/PathFlattening.h"
#include "engine/StrokeStyleOf.h"

#include <algorithm>

using namespace folivex::engine;
using namespace folivex::testing;
using folivex::geometry::Region;

namespace {

// Turns short content streams into one-page PDFs, extracts them and checks the returned elements:
// clip changes, strokes and fills in the order they were drawn. PDF content counts y upwards from
// the bottom of the page and the results count it downwards from the top, so expected values are
// often written as 792 - y. At the default 72 dpi one PDF unit is one pixel; other resolutions
// scale by dpi / 72. Element 0 is the page's own clip, so whatever the content does comes after
// it.
constexpr int32_t PageWidth = 612;
constexpr int32_t PageHeight = 792;

// Four Bezier curves approximate a circle of radius 50 around (50, 50). The handles are 27.6 long,
// about 0.552 of the radius, which gives control points such as 50 + 27.6 = 77.6. The last curve
// ends on the starting point, with no closing operator.
const char* const Circle =
    "100 50 m 100 77.6 77.6 100 50 100 c 22.4 100 0 77.6 0 50 c 0 22.4 22.4 0 50 0 c 77.6 0 100 22.4 100 50 c\n";
// The same circle moved 200 units to the right, so the two do not overlap.
const char* const SecondCircle =
    "300 50 m 300 77.6 277.6 100 250 100 c 222.4 100 200 77.6 200 50 c 200 22.4 222.4 0 250 0 c "
    "277.6 0 300 22.4 300 50 c\n";

Extraction extractContent(const std::string& content, int32_t resolution = 72, PageSetup setup = {}) {
    PdfBuilder pdf;
    pdf.addPage(content, setup);
    return extractFixture(pdf, testName(), resolution);
}

// The pointers lead into the page's own elements, so the page must outlive them and stay unchanged
// while they are used.
std::vector<const PaintedPath*> pathsOf(const PageContent& page) {
    std::vector<const PaintedPath*> paths;
    for (const PageElement* element : elementsOf(page, ElementKind::Path))
        paths.push_back(&std::get<PaintedPath>(*element));
    return paths;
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
    // The page edge is recorded as a real clip of one rectangle, not as the unclipped state.
    EXPECT_FALSE(clip.unclipped);
    EXPECT_EQ(clip.rectangles, (std::vector<PixelRect>{{0, 0, 850, 1100}}));
}

// Saving and restoring leave the clip as it was.
TEST(PageClipTest, OnlyChangesOfTheClipAreRecorded) {
    for (const char* content : {"q Q", "q q Q Q"}) {
        SCOPED_TRACE(content);
        Extraction result = extractContent(content);
        ASSERT_TRUE(result.page);
        // The clip after each restore equals the one before it, so nothing is added to the page's
        // own clip.
        ASSERT_EQ(result.page->elements.size(), 1u);
        EXPECT_EQ(clipRegionOf(result.page->elements[0]), fullPage());
    }
}

// (The interpreter stops the content at such a restore.)
TEST(PageClipTest, RestoreWithoutSaveRecordsNothing) {
    Extraction result = extractContent("0 0 m 10 10 l S q Q Q");
    ASSERT_TRUE(result.page);
    // The first Q matches the q and the second has nothing to restore. The line drawn earlier is
    // kept, and no clip element follows it.
    EXPECT_EQ(kindsOf(*result.page), (std::vector{ElementKind::Clip, ElementKind::Path}));
}

TEST(PageClipTest, RestoreBringsBackTheSavedClip) {
    Extraction result = extractContent("q 10 10 100 100 re W n Q 0 0 m 10 10 l S");
    ASSERT_TRUE(result.page);
    // The elements are the page clip, the rectangle, the clip that Q brings back, and the line. A
    // restore is written out as a clip of its own, so a reader of the list needs no stack of saved
    // states.
    ASSERT_EQ(kindsOf(*result.page),
              (std::vector{ElementKind::Clip, ElementKind::Clip, ElementKind::Clip, ElementKind::Path}));
    // The rectangle spans y 10 to 110 from the bottom, which is 792 - 110 = 682 to 792 - 10 = 782
    // from the top.
    EXPECT_EQ(clipRegionOf(result.page->elements[1]), Region::rectangle(10, 682, 110, 782));
    EXPECT_TRUE(std::get<ClipChange>(result.page->elements[1]).path);
    EXPECT_EQ(clipRegionOf(result.page->elements[2]), fullPage());
    // Back at the page's own clip there is no clip path left to carry.
    EXPECT_FALSE(std::get<ClipChange>(result.page->elements[2]).path);
}

TEST(PageClipTest, SavesLeftOpenByTheContentAreRestoredAfterIt) {
    Extraction result = extractContent("q 10 10 100 100 re W n");
    ASSERT_TRUE(result.page);
    // The content has no Q, yet a third element follows the page clip and the rectangle: the full
    // page, restored at the end.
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
    // The box runs from 100 to 400 across and from 100 to 500 upwards, so the page is 300 by 400
    // pixels.
    EXPECT_EQ(result.page->width, 300);
    EXPECT_EQ(result.page->height, 400);
    // The crop box is the whole page's pixels, and the path of the clip.
    ASSERT_EQ(kindsOf(*result.page), (std::vector{ElementKind::Clip, ElementKind::Clip, ElementKind::Path}));
    EXPECT_EQ(clipRegionOf(result.page->elements[1]), fullPage(300, 400));
    const auto& box = std::get<ClipChange>(result.page->elements[1]).path;
    ASSERT_TRUE(box);
    EXPECT_EQ(box->shape.verbs.size(), 5u);
    // This is the outermost clip path, so there is no earlier one for it to lie within.
    EXPECT_FALSE(box->within);
    const PaintedPath& line = std::get<PaintedPath>(result.page->elements[2]);
    // The start (150, 150) is (50, 50) from the corner of the crop box, and 400 - 50 = 350 from
    // its top.
    EXPECT_EQ(line.shape.points.at(0).x, 50);
    EXPECT_EQ(line.shape.points.at(0).y, 350);
}

TEST(PageClipTest, TwoDisjointRectanglesClipToTheirUnion) {
    Extraction result = extractContent("10 10 50 50 re 200 200 50 50 re W n");
    ASSERT_TRUE(result.page);
    ASSERT_EQ(result.page->elements.size(), 2u);
    // One W takes both subpaths, so a single element holds both rectangles. In y, 10 to 60 becomes
    // 732 to 782 and 200 to 250 becomes 542 to 592.
    Region expected = Region::rectangle(10, 732, 60, 782).united(Region::rectangle(200, 542, 250, 592));
    EXPECT_EQ(clipRegionOf(result.page->elements[1]), expected);
}

TEST(PageClipTest, ClipsIntersect) {
    Extraction result = extractContent("0 0 100 100 re W n 50 50 100 100 re W n");
    ASSERT_TRUE(result.page);
    ASSERT_EQ(result.page->elements.size(), 3u);
    // The squares cover 0 to 100 and 50 to 150, so 50 to 100 is left both ways; from the top that
    // is y 692 to 742. The element holds the clip in force after the second W, not just the second
    // square.
    EXPECT_EQ(clipRegionOf(result.page->elements[2]), Region::rectangle(50, 692, 100, 742));
    // The second clip's path narrows the first's.
    const auto& first = std::get<ClipChange>(result.page->elements[1]).path;
    const auto& second = std::get<ClipChange>(result.page->elements[2]).path;
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->within, first);
}

// A curved clip keeps its curves; its pixels follow the curve, not the
// polygon of its control points.
TEST(PageClipTest, CurvedClipKeepsItsCurves) {
    Extraction result = extractContent(std::string(Circle) + "W n");
    ASSERT_TRUE(result.page);
    ASSERT_EQ(result.page->elements.size(), 2u);
    const auto& clip = std::get<ClipChange>(result.page->elements[1]);
    ASSERT_TRUE(clip.path);
    EXPECT_EQ(std::count(clip.path->shape.verbs.begin(), clip.path->shape.verbs.end(), PathVerb::Curve), 4);
    Region region = clipRegionOf(result.page->elements[1]);
    EXPECT_TRUE(region.contains(50, 792 - 50));
    // Two units below the top of the circle at y 100, so a clip that cut the curve short would
    // miss this point.
    EXPECT_TRUE(region.contains(50, 792 - 98));
    EXPECT_FALSE(region.contains(96, 792 - 96));  // inside the control polygon, outside the circle
}

TEST(PageClipTest, EmptyClipPathHidesEverything) {
    Extraction result = extractContent("0 0 0 0 re W n");
    ASSERT_TRUE(result.page);
    // The empty clip must still be recorded. If it were dropped as having no area, the page clip
    // would stay in force and later content would show.
    ASSERT_EQ(result.page->elements.size(), 2u);
    EXPECT_TRUE(clipRegionOf(result.page->elements[1]).isEmpty());
}

TEST(PageClipTest, FillRuleDecidesWhetherTheStarCentreIsClipped) {
    // The star is one line that crosses itself and goes round the centre twice. The winding rule
    // of W therefore counts the centre as inside, while the even-odd rule of W* counts two
    // crossings and leaves it out. The arms are wound once, so both rules keep them.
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

TEST(StrokeTest, ExactPointsAndWidthAreKept) {
    Extraction result = extractContent("0.2 w 1 0 0 RG 10 10 100 100 re S", 100);
    ASSERT_TRUE(result.page);
    std::vector<const PaintedPath*> paths = pathsOf(*result.page);
    ASSERT_EQ(paths.size(), 1u);
    const PaintedPath& path = *paths[0];
    ASSERT_TRUE(path.stroke);
    // That is about 0.28 pixels: a thin line keeps its true width and is not widened to a whole
    // pixel.
    EXPECT_NEAR(path.stroke->width, 0.2 * 100 / 72, 1e-9);
    EXPECT_EQ(path.color, makeColorWord(255, 0, 0));
    EXPECT_FALSE(path.stroke->dash);
    // The library draws the closing side itself.
    EXPECT_EQ(path.shape.verbs, (std::vector{PathVerb::Move, PathVerb::Line, PathVerb::Line, PathVerb::Line,
                                             PathVerb::Line, PathVerb::Close}));
    // (10, 10) points at 100 dpi.
    EXPECT_NEAR(path.shape.points[0].x, 1000 / 72.0, 1e-9);
    // 10 units are 13.89 pixels at 100 dpi, so the point lies at about (13.89, 1086.11), not
    // rounded to the pixel grid.
    EXPECT_NEAR(path.shape.points[0].y, 1100 - 1000 / 72.0, 1e-9);
}

TEST(StrokeTest, StyleIsTransformedIntoPagePixels) {
    Extraction result = extractContent("2 0 0 2 0 0 cm 3 w 1 J 2 j 4 M [4 2] 1 d 0 0 m 100 0 l 100 100 l S");
    ASSERT_TRUE(result.page);
    std::vector<const PaintedPath*> paths = pathsOf(*result.page);
    ASSERT_EQ(paths.size(), 1u);
    const StrokeStyle& style = *paths[0]->stroke;
    // The matrix doubles all lengths: width 3 becomes 6, the dash [4 2] becomes 8 and 4, and its
    // phase 1 becomes 2.
    EXPECT_EQ(style.width, 6);
    EXPECT_EQ(style.cap, LineCap::Round);
    EXPECT_EQ(style.join, LineJoin::Bevel);
    // The miter limit is a ratio of two lengths, so scaling leaves it at 4.
    EXPECT_EQ(style.miterLimit, 4);
    ASSERT_TRUE(style.dash);
    EXPECT_EQ(style.dash->lengths, (std::vector<double>{8, 4}));
    EXPECT_EQ(style.dash->phase, 2);
    EXPECT_EQ(paths[0]->shape.points.back().x, 200);
    // The end point (100, 100) is doubled as well, to (200, 200), before y is turned over.
    EXPECT_EQ(paths[0]->shape.points.back().y, 792 - 200);
}

TEST(StrokeTest, OddNumbersGiveAStrokeThatCanBeDrawn) {
    struct Case {
        const char* style;
        // False means that no path element is recorded at all; the other values of the row are
        // then not looked at.
        bool drawn;
        double width;
        double miterLimit;
        // False also covers a dash pattern that was given but replaced by a solid line.
        bool dashed;
    };
    // Each style is set before the same horizontal line. What a row does not set keeps the PDF
    // default: width 1, miter limit 10, no dash. In the last row the dashes have length 0, and the
    // round caps chosen by 1 J turn them into dots.
    const Case cases[] = {
        {"0 w", true, 0, 10, false},  // the thinnest line
        {"0 M", true, 1, 0, false},   // every corner bevelled
        {"1000000000000000000000000000000 M", true, 1, LargestMiterLimit, false},
        {"[-1 4] 0 d", true, 1, 10, false},     // a pattern that cannot be drawn: solid
        {"[0.1 0.2] 0 d", true, 1, 10, false},  // a third of a pixel in all: solid
        {"[0 0] 0 d", false, 0, 0, false},      // all zero: nothing, as the PDF's renderer
        {"1 J [0 4] 0 d", true, 1, 10, true},   // dots
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Extraction result = extractContent(std::string(c.style) + " 0 0 m 100 0 l S");
        ASSERT_TRUE(result.page);
        std::vector<const PaintedPath*> paths = pathsOf(*result.page);
        ASSERT_EQ(paths.size(), c.drawn ? 1u : 0u);
        // With nothing drawn the list is empty, so paths[0] below must not be reached.
        if (!c.drawn) continue;
        EXPECT_EQ(paths[0]->stroke->width, c.width);
        EXPECT_EQ(paths[0]->stroke->miterLimit, c.miterLimit);
        EXPECT_EQ(bool(paths[0]->stroke->dash), c.dashed);
    }
}

TEST(StrokeTest, FillAndStrokeOpacityAreKept) {
    PageSetup setup;
    setup.resources = "/ExtGState << /Half << /ca 0.5 /CA 0.25 >> /Odd << /ca 7 >> >>";
    Extraction result = extractContent(
        "/Half gs 10 10 m 60 10 l 35 60 l f 0 0 m 100 0 l S /Odd gs 10 10 m 60 10 l 35 60 l f", 72, setup);
    ASSERT_TRUE(result.page);
    std::vector<const PaintedPath*> paths = pathsOf(*result.page);
    ASSERT_EQ(paths.size(), 3u);
    // The fill takes ca and the stroke takes CA, each scaled to 255 and rounded to the nearest:
    // 0.5 gives 127.5 and so 128, 0.25 gives 63.75 and so 64.
    EXPECT_EQ(paths[0]->alpha, 128);
    EXPECT_EQ(paths[1]->alpha, 64);
    EXPECT_EQ(paths[2]->alpha, 255);  // out of range: Poppler keeps the last good one or 1
}

TEST(StrokeTest, PointsFarOutsideAreHeldToAFiniteRange) {
    // The second point lands near 1e20 pixels in both directions. Its y is negative in the content
    // so that it grows downwards on the page, which makes both coordinates meet the upper limit of
    // 1e9.
    Extraction result = extractContent("100000000000000000000 0 0 100000000000000000000 0 0 cm 0 0 m 1 -1 l S");
    ASSERT_TRUE(result.page);
    std::vector<const PaintedPath*> paths = pathsOf(*result.page);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]->shape.points.at(1).x, 1e9);
    EXPECT_EQ(paths[0]->shape.points.at(1).y, 1e9);
}

TEST(FillTest, CircleKeepsItsCurves) {
    Extraction result = extractContent(std::string("0.5 g ") + Circle + "f");
    ASSERT_TRUE(result.page);
    ASSERT_EQ(kindsOf(*result.page), (std::vector{ElementKind::Clip, ElementKind::Path}));
    const PaintedPath& path = std::get<PaintedPath>(result.page->elements[1]);
    EXPECT_FALSE(path.stroke);
    // There is no Close at the end: the content does not close the path, and a fill does not need
    // it to.
    EXPECT_EQ(path.shape.verbs,
              (std::vector{PathVerb::Move, PathVerb::Curve, PathVerb::Curve, PathVerb::Curve, PathVerb::Curve}));
    // The move has one point and each of the four curves has three, two control points and an end:
    // 1 + 4 * 3 = 13.
    ASSERT_EQ(path.shape.points.size(), 13u);
    EXPECT_EQ(path.fillRule, FillRule::Winding);
    // Half gray gives 127, while an opacity of 0.5 gives 128 in the test above: the two are not
    // rounded alike.
    EXPECT_EQ(path.color, makeColorWord(127, 127, 127));
    EXPECT_NEAR(path.shape.points[1].y, 792 - 77.6, 1e-9);  // a control point
}

TEST(FillTest, TwoCirclesMakeOnePathUnderTheirRule) {
    Extraction result = extractContent(std::string(Circle) + SecondCircle + "f*");
    ASSERT_TRUE(result.page);
    ASSERT_EQ(kindsOf(*result.page), (std::vector{ElementKind::Clip, ElementKind::Path}));
    const PaintedPath& path = std::get<PaintedPath>(result.page->elements[1]);
    // Both circles must stay in one element, because the fill rule counts crossings over all
    // subpaths together.
    EXPECT_EQ(std::count(path.shape.verbs.begin(), path.shape.verbs.end(), PathVerb::Move), 2);
    EXPECT_EQ(path.fillRule, FillRule::EvenOdd);
    // The first circle uses points 0 to 12, so 13 is where the second one starts.
    EXPECT_EQ(path.shape.points[13].x, 300);
}

TEST(FillTest, HoleAfterADegenerateSubpathStaysAHole) {
    // A square, a zero-area subpath, then a smaller square inside the first:
    // under even-odd the inner square is a hole of the same area.
    Extraction result = extractContent("0 0 100 100 re 10 10 m 20 10 l 30 30 40 40 re f*");
    ASSERT_TRUE(result.page);
    std::vector<const PaintedPath*> paths = pathsOf(*result.page);
    ASSERT_EQ(paths.size(), 1u);
    // All subpaths end up in one polygon here, so whatever joins them, the flat one included, must
    // not change the even-odd count of any area.
    PixelPath polygon = compoundPolygon(pixelSubpaths(paths[0]->shape), {PageWidth, PageHeight});
    Region area = Region::polygon(polygon, FillRule::EvenOdd);
    // (50, 50) lies in the outer square and in the inner one, which spans 30 to 70: two crossings,
    // so a hole. (5, 5) lies in the outer square alone and is filled.
    EXPECT_FALSE(area.contains(50, 792 - 50));
    EXPECT_TRUE(area.contains(5, 792 - 5));
}
