#include "html/FontClassTable.h"
#include "html/PageGlyphs.h"
#include "html/PageTextPass.h"
#include "tests/html/PageFixtures.h"

#include <gtest/gtest.h>

using namespace folivex;
using namespace folivex::html;
using namespace folivex::html::testing;

namespace {

// A run in an embedded font (0 unless told) at an em of the run's size.
engine::TextRun webRun(const Glyph& glyph, uint32_t index, double advance, int32_t font = 0) {
    engine::TextRun run = textRun(glyph);
    run.glyph = {font, index, advance, double(glyph.size)};
    run.generic = engine::GenericFamily::SansSerif;
    return run;
}

struct WrittenPage {
    std::string rules;
    std::string blocks;
    int fitted = 0;
};

WrittenPage writeWithPlan(const std::vector<engine::TextRun>& runs, GlyphPlan& plan) {
    engine::PageContent page = pageOf({});
    for (const engine::TextRun& run : runs) page.elements.push_back(run);
    PageGlyphs glyphs = planPageGlyphs(page, plan);
    FontClassTable classes;
    classes.addStylesOf(page, &glyphs);
    WrittenPage written;
    classes.appendRules(written.rules, true);
    written.fitted = appendTextBlocks(written.blocks, page, classes, 0, &glyphs);
    return written;
}

}  // namespace

// "effi Aa": e, the ffi ligature, a word space, a capital and a small-caps a
// that shares the Unicode of a lower-case a seen before.
TEST(WebFontTextTest, GlyphsAreWrittenAsTheirPlanSaysAndWordsLandWherePdfPutsThem) {
    GlyphPlan plan;
    writeWithPlan({webRun({u"a", 0}, 9, 500)}, plan);  // an earlier page's lower-case a
    WrittenPage page = writeWithPlan({webRun({u"e", 0}, 1, 500), webRun({u"ffi", 10, 100, 16}, 2, 800),
                                      webRun({u"A", 32}, 3, 500), webRun({u"a", 42}, 4, 500)},
                                     plan);
    EXPECT_EQ(page.fitted, 0);  // no data-w: the fitting script leaves the block alone
    EXPECT_EQ(page.blocks.find("data-w"), std::string::npos);
    // Top: the baseline (100) less the ascent (0.8 em) and half a pixel.
    EXPECT_NE(page.blocks.find("<div style=\"position:absolute;top:83.5px;left:0px;font-size:0\">"), std::string::npos)
        << page.blocks;
    EXPECT_NE(page.blocks.find("<span class=\"ft0\" style=\"word-spacing:1px\">ef<span class=\"fvzw\">fi</span> A"
                               "<span class=\"fv0x1\">a</span></span>"),
              std::string::npos)
        << page.blocks;
    EXPECT_NE(page.rules.find(".ft0{font-style:normal;font-weight:normal;font-size:20.00px;line-height:1;"
                              "font-family:fv0,Arial,sans-serif;"),
              std::string::npos)
        << page.rules;
}

TEST(WebFontTextTest, RunsWithoutAWebFontKeepTheirOwnBlocksAndTheScript) {
    GlyphPlan plan;
    engine::TextRun substitute = textRun({u"x", 20});
    WrittenPage page = writeWithPlan({webRun({u"w", 0}, 1, 500), substitute}, plan);
    EXPECT_EQ(page.fitted, 1);  // the substitute-face block still carries its width
    EXPECT_NE(page.blocks.find("<span class=\"ft1\" data-w=\"10\"> x</span>"), std::string::npos) << page.blocks;
    // Its font list ends in the generic family rather than the browser's default.
    EXPECT_NE(page.rules.find(".ft1{font-style:normal;font-weight:normal;font-size:20.5px;line-height:22.06px;"
                              "font-family:Arial,serif;"),
              std::string::npos)
        << page.rules;
}

// "ab c2" and a second line: the bold c (another font) and the superscript
// 2 (a smaller size, 6 pixels up) are spans of the first line's element,
// each starting where the PDF puts it, so the browser finds "ab c2" and
// copies the line whole.
TEST(WebFontTextTest, StyleChangesWithinALineStayInTheLinesElement) {
    GlyphPlan plan;
    WrittenPage page = writeWithPlan({webRun({u"a", 0}, 1, 500), webRun({u"b", 10}, 2, 500),
                                      webRun({u"c", 25, 100, 10, 20, "Arial-Bold"}, 1, 500, 1),
                                      webRun({u"2", 35, 94, 6, 12}, 3, 500), webRun({u"d", 0, 130}, 4, 500)},
                                     plan);
    // The c's space lands it where the PDF does: no margin; the 2 follows
    // the c's end at once, raised to its own baseline.
    EXPECT_EQ(
        page.blocks,
        "<div style=\"position:absolute;top:83.5px;left:0px;font-size:0\"><nobr><span class=\"ft0\">ab</span>"
        "<span class=\"ft1\"> c</span><span class=\"ft2\" style=\"vertical-align:6px\">2</span><br></nobr></div>\n"
        "<div style=\"position:absolute;top:113.5px;left:0px;font-size:0\"><nobr><span class=\"ft0\">d</span><br>"
        "</nobr></div>\n");
}

// A block that starts where the text before it has not reached gets the
// margin that brings it there; one that the text before overruns, a
// negative one. Neither takes a space the PDF does not leave.
TEST(WebFontTextTest, BlocksOfALineAreMovedToWhereThePdfPutsThem) {
    GlyphPlan plan;
    WrittenPage page =
        writeWithPlan({webRun({u"a", 0}, 1, 500), webRun({u"b", 12, 100, 10, 20, "Arial-Bold"}, 1, 500, 1),
                       webRun({u"c", 20}, 2, 500)},
                      plan);
    EXPECT_NE(page.blocks.find("<span class=\"ft0\">a</span><span class=\"ft1\" style=\"margin-left:2px\">b</span>"
                               "<span class=\"ft0\" style=\"margin-left:-2px\">c</span>"),
              std::string::npos)
        << page.blocks;
}

// The PDF's own space glyph that opens the bold block stays between the
// words of the line.
TEST(WebFontTextTest, ASpaceGlyphOpeningABlockInsideALineIsKept) {
    GlyphPlan plan;
    WrittenPage page =
        writeWithPlan({webRun({u"a", 0}, 1, 500), webRun({u" ", 10, 100, 5, 20, "Arial-Bold"}, 2, 250, 1),
                       webRun({u"b", 15, 100, 10, 20, "Arial-Bold"}, 1, 500, 1)},
                      plan);
    EXPECT_NE(page.blocks.find("<span class=\"ft0\">a</span><span class=\"ft1\"> b</span>"), std::string::npos)
        << page.blocks;
}
