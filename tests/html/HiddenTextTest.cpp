// Text the page holds but does not show: runs under later opaque drawings
// are marked hidden, hidden and turned runs are written transparent.
#include "html/CoveredText.h"
#include "html/PageHtmlWriter.h"
#include "html/TurnedTextPass.h"
#include "tests/html/PageFixtures.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace folivex;
using namespace folivex::html;
using namespace folivex::html::testing;

namespace {

// The default alpha of 255 makes the box opaque. The cases below pass 128 to get one that text
// shows through.
engine::PageElement box(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t alpha = 255) {
    return engine::FillPolygon{{{left, top}, {right, top}, {right, bottom}, {left, bottom}}, {}, 0, alpha};
}

engine::PageElement clipTo(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return engine::ClipChange{{{left, top, right, bottom}}, false};
}

enum class FirstPixel { Grey, White, Clear };

// A 2 x 2 grey image stretched over (left, top)-(right, bottom), its first
// pixel as `first` says: grey, pure white, or see-through.
engine::PageElement image(int32_t left, int32_t top, int32_t right, int32_t bottom, FirstPixel first) {
    // The image has 2 x 2 pixels of four bytes, so a row takes 8 bytes and the block 16.
    engine::ImageBlock block{left,
                             top,
                             right - left,
                             bottom - top,
                             2,
                             2,
                             8,
                             std::vector<uint8_t>(16, 0x40),
                             engine::stretchedOnto(left, top, right - left, bottom - top, 2, 2)};
    if (first == FirstPixel::White) std::fill_n(block.pixels.begin(), 3, 0xFF);
    block.perPixelAlpha = true;
    // The fill value 0x40 also landed in the alpha bytes, which would make the image translucent
    // once perPixelAlpha is set. Raising bytes 3, 7, 11 and 15 to 255 makes it opaque. The
    // see-through pixel must be cleared after this loop, or the loop would overwrite it.
    for (size_t alpha = 3; alpha < block.pixels.size(); alpha += 4) block.pixels[alpha] = 0xFF;
    if (first == FirstPixel::Clear) block.pixels[3] = 0;
    return block;
}

// A 2 x 2 opaque image turned by 45 degrees: a square `side` pixels wide
// around (centreX, centreY).
engine::PageElement turnedImage(double centreX, double centreY, double side) {
    const double k = side / 2 * std::numbers::sqrt2 / 2;  // each pixel's side times cos 45
    const double reach = side * std::numbers::sqrt2 / 2;
    // The matrix steps (k, k) per image column and (-k, k) per row, starting from the top corner
    // of the diamond. The image's middle, (1, 1), thus lands on (centreX, centreY - 2k + 2k), the
    // centre asked for. The box around it is truncated to whole pixels, so one is added to its
    // width and height.
    return engine::ImageBlock{int32_t(centreX - reach),
                              int32_t(centreY - reach),
                              int32_t(2 * reach) + 1,
                              int32_t(2 * reach) + 1,
                              2,
                              2,
                              8,
                              std::vector<uint8_t>(16, 0x40),
                              {k, k, -k, k, centreX, centreY - 2 * k}};
}

// The reference points into the page, which must outlive it. An index that holds another kind of
// element makes std::get throw.
const engine::TextRun& runAt(const engine::PageContent& page, size_t index) {
    return std::get<engine::TextRun>(page.elements[index]);
}

struct CoverCase {
    const char* name;
    std::vector<engine::PageElement> before;  // drawn before the run "Word" at (100, 100), size 20, 40 wide
    std::vector<engine::PageElement> after;
    bool hidden;
};

class CoveredTextCases : public ::testing::TestWithParam<CoverCase> {};

}  // namespace

TEST_P(CoveredTextCases, OnlyRunsWhollyUnderALaterOpaqueDrawingAreHidden) {
    const CoverCase& c = GetParam();
    engine::PageContent page = pageOf({});
    for (const auto& element : c.before) page.elements.push_back(element);
    Glyph word{u"Word", 100, 100, 40, 20};
    // Elements from `before` shift the run, so its index is taken just before it is added.
    size_t runIndex = page.elements.size();
    page.elements.push_back(textElement(word));
    for (const auto& element : c.after) page.elements.push_back(element);

    // The returned count and the run's own flag are checked separately, since either could be
    // wrong alone.
    EXPECT_EQ(hideCoveredText(page), c.hidden ? 1u : 0u);
    EXPECT_EQ(runAt(page, runIndex).hidden, c.hidden);
}

// The word spans x 100 to 140. A box ending at 120 leaves half of it bare, while two boxes meeting
// at 120 cover it together. For the turned images a point is covered when its x and y distances
// from the centre add up to at most about 70.7. Around (120, 95) the word is well inside; around
// (170, 145) even (140, 100) is 30 + 45 = 75 away, although the upright box around the image, from
// about (99, 74), contains the word.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoveredTextCases,
    ::testing::Values(
        CoverCase{"LaterBoxOverTheGlyphs", {}, {box(90, 70, 150, 110)}, true},
        CoverCase{"BoxDrawnBeforeTheText", {box(90, 70, 150, 110)}, {}, false},
        CoverCase{"HalfCovered", {}, {box(90, 70, 120, 110)}, false},
        CoverCase{"TranslucentBox", {}, {box(90, 70, 150, 110, 128)}, false},
        CoverCase{"TwoBoxesTogetherCover", {}, {box(90, 70, 120, 110), box(120, 70, 150, 110)}, true},
        CoverCase{"BoxClippedAwayFromTheText", {}, {clipTo(0, 0, 50, 50), box(90, 70, 150, 110)}, false},
        CoverCase{"ClipInForceBeforeTheTextStillCounts", {clipTo(0, 0, 600, 800)}, {box(90, 70, 150, 110)}, true},
        CoverCase{"OpaqueImage", {}, {image(80, 60, 160, 120, FirstPixel::Grey)}, true},
        CoverCase{"ImageWithAWhitePixel", {}, {image(80, 60, 160, 120, FirstPixel::White)}, true},
        CoverCase{"ImageWithASeeThroughPixel", {}, {image(80, 60, 160, 120, FirstPixel::Clear)}, false},
        CoverCase{"TurnedImageOverTheGlyphs", {}, {turnedImage(120, 95, 100)}, true},
        CoverCase{"TurnedImageWhoseCornerBoxAloneCoversThem", {}, {turnedImage(170, 145, 100)}, false},
        CoverCase{"StrokesCoverNothing", {}, {engine::LineSegment{80, 90, 160, 90, 40}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TurnedTextTest, RunsAreTakenIntoTheFrameOfTheirBaseline) {
    // Upwards text at (100, 500) advancing 10 pixels up the page per glyph.
    Glyph up{u"U", 100, 500, 0, 20};
    // Orientation counts tenths of a degree anticlockwise, so 900 is text running up the page.
    up.orientation = 900;
    engine::PageContent page = pageOf({up, {u"H", 10, 10}});
    // Page y grows downwards, so an advance up the page is negative.
    std::get<engine::TextRun>(page.elements[0]).exactAdvanceY = -10;

    std::vector<TurnedText> turned = turnedTextOf(page);
    // The upright H must not be taken along.
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0].orientation, 900);
    ASSERT_EQ(turned[0].runs->elements.size(), 1u);
    const engine::TextRun& run = runAt(*turned[0].runs, 0);
    // Turned back by 90 degrees: along the baseline is up the page.
    EXPECT_EQ(run.x, -500);
    // The frame's x axis points up the page, so x is -500, the negated page y, and y is the page's
    // x, 100. The advance of -10 in page y becomes +10 along the baseline.
    EXPECT_EQ(run.y, 100);
    EXPECT_NEAR(run.exactAdvance, 10, 1e-9);
    EXPECT_EQ(run.orientation, 0);
    EXPECT_TRUE(run.hidden);
}

TEST(TurnedTextTest, PageHoldsHiddenAndTurnedTextTransparent) {
    ScratchFolder folder;
    Glyph shown{u"Shown", 100, 100, 50};
    Glyph hiddenGlyph{u"Hidden", 100, 200, 60};
    Glyph turnedGlyph{u"Turned", 300, 500, 0};
    turnedGlyph.orientation = 900;
    engine::PageContent page = pageOf({shown, hiddenGlyph, turnedGlyph});
    // The flag is set by hand, so this test depends on the writer and not on the search for
    // covered text.
    std::get<engine::TextRun>(page.elements[1]).hidden = true;
    std::get<engine::TextRun>(page.elements[2]).exactAdvanceY = -60;

    PageHtmlWriter writer;
    ASSERT_TRUE(
        writer.writePageHtml(page, nullptr, folder.file("pg_0001.htm"), folder.file("pg_0001.png"), {}, 1).ok());
    std::string html = readFile(folder.file("pg_0001.htm"));
    EXPECT_NE(html.find(".ft0{font-style:normal;font-weight:normal;font-size:20.5px;line-height:22.06px;"
                        "font-family:Arial,serif;color:#000000;}"),
              std::string::npos);
    // Hidden and turned text share this class, which differs from ft0 in its colour alone.
    EXPECT_NE(html.find(".ft1{font-style:normal;font-weight:normal;font-size:20.5px;line-height:22.06px;"
                        "font-family:Arial,serif;color:transparent;}"),
              std::string::npos);
    EXPECT_NE(html.find("<span class=\"ft0\" data-w=\"50\">Shown</span>"), std::string::npos);
    EXPECT_NE(html.find("<span class=\"ft1\" data-w=\"60\">Hidden</span>"), std::string::npos);
    // Rotating by -90 degrees about the page origin takes a frame point (x, y) to (y, -x). The
    // baseline start (-500, 300) therefore returns to (300, 500), where the glyph was placed. The
    // top of 282 lies 18 pixels above that baseline.
    EXPECT_NE(html.find("<div data-turn=\"1\" style=\"position:absolute;left:0;top:0px;transform-origin:0 0;"
                        "transform:rotate(-90.0deg)\">\n<div style=\"position:absolute;top:282px;left:-500px\">"
                        "<nobr><span class=\"ft1\" data-w=\"60\">Turned</span><br></nobr></div>\n</div>\n"),
              std::string::npos)
        << html;
}
