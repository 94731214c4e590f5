#include "html/FontClassTable.h"
#include "html/PageGlyphs.h"
#include "html/PageTextPass.h"
#include "tests/html/PageFixtures.h"

#include <gtest/gtest.h>

using namespace folivex;
using namespace folivex::html;
using namespace folivex::html::testing;

namespace {

// A run in embedded font 0 at an em of 20 pixels.
engine::TextRun webRun(const Glyph& glyph, uint32_t index, double advance) {
    engine::TextRun run = textRun(glyph);
    run.glyph = {0, index, advance, 20.0};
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
    EXPECT_NE(page.blocks.find("<div style=\"position:absolute;top:83.5px;left:0px;font-size:0;word-spacing:1px\">"),
              std::string::npos)
        << page.blocks;
    EXPECT_NE(page.blocks.find("<span class=\"ft0\">ef<span class=\"fvzw\">fi</span> A<span class=\"fv0x1\">a</span>"
                               "</span>"),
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
