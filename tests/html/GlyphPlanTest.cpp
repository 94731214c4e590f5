#include "html/GlyphPlan.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace folivex::html;

namespace {

// The slots of one web font, without its blank space.
std::vector<folivex::webfont::GlyphSlot> glyphsOf(const GlyphPlan& plan, int32_t font, int32_t face) {
    for (const GlyphPlan::WebFace& web : plan.faces()) {
        if (web.font != font || web.face != face) continue;
        std::vector<folivex::webfont::GlyphSlot> glyphs = web.glyphs;
        std::erase_if(glyphs, [](const auto& slot) { return slot.blank; });
        return glyphs;
    }
    return {};
}

}  // namespace

TEST(GlyphPlanTest, GlyphsSharingACharacterGoToFurtherFontsAndKeepTheirPlace) {
    GlyphPlan plan;
    // The letter a, then a small-caps a with the same Unicode, then a third
    // alternate, in font 0; font 1 has its own a.
    std::optional<GlyphPlacement> a = plan.place(0, 10, 500, u"a");
    std::optional<GlyphPlacement> smallA = plan.place(0, 20, 520, u"a");
    std::optional<GlyphPlacement> altA = plan.place(0, 30, 540, u"a");
    std::optional<GlyphPlacement> otherFontA = plan.place(1, 20, 480, u"a");
    ASSERT_TRUE(a && smallA && altA && otherFontA);
    EXPECT_EQ(a->face, 0);
    EXPECT_EQ(smallA->face, 1);
    EXPECT_EQ(altA->face, 2);
    EXPECT_EQ(otherFontA->face, 0);
    for (const auto& placed : {*a, *smallA, *altA}) EXPECT_EQ(placed.codePoint, U'a');
    // Seen again later (another page), a glyph keeps its first place.
    EXPECT_EQ(plan.place(0, 20, 999, u"a")->face, 1);
    EXPECT_EQ(plan.place(0, 20, 999, u"a")->advance, 520);
    ASSERT_EQ(glyphsOf(plan, 0, 1).size(), 1u);
    EXPECT_EQ(glyphsOf(plan, 0, 1)[0].glyphIndex, 20u);
    // Every web font carries a blank space for the page's word spaces.
    for (const GlyphPlan::WebFace& web : plan.faces()) {
        EXPECT_TRUE(std::any_of(web.glyphs.begin(), web.glyphs.end(),
                                [](const auto& slot) { return slot.codePoint == U' ' && slot.blank; }));
    }
}

TEST(GlyphPlanTest, LigaturesAreDrawnByTheirFirstLetterAndTheRestIsBlank) {
    GlyphPlan plan;
    std::optional<GlyphPlacement> f = plan.place(0, 5, 300, u"f");
    std::optional<GlyphPlacement> ffi = plan.place(0, 40, 800, u"ffi");
    std::optional<GlyphPlacement> fl = plan.place(0, 41, 550, u"fl");
    ASSERT_TRUE(f && ffi && fl);
    EXPECT_EQ(ffi->codePoint, U'f');
    EXPECT_EQ(ffi->blanks, U"fi");
    EXPECT_EQ(ffi->face, 1);  // the letter f has glyph 5
    EXPECT_EQ(fl->face, 2);
    EXPECT_EQ(fl->blanks, U"l");
    std::vector<folivex::webfont::GlyphSlot> blanks = plan.blankGlyphs();
    ASSERT_EQ(blanks.size(), 3u);  // f, i and l once each
    for (const auto& slot : blanks) {
        EXPECT_TRUE(slot.blank);
        EXPECT_EQ(slot.advance, 0);
    }
}

TEST(GlyphPlanTest, OnlyGlyphsWithoutUsableTextGetPrivateUsePoints) {
    GlyphPlan plan;
    struct Case {
        std::u16string text;
        bool privateUse;
    };
    const Case cases[] = {
        {u"", true},       {u"\u0001", true},  {u"\u00AD", true},
        {u"\uFFFD", true}, {u"\xD800", true},  // an unpaired surrogate
        {u"%", false},     {u"\u00E9", false}, {u"\U0001D400", false},
    };
    uint32_t glyph = 100;
    std::vector<char32_t> privatePoints;
    for (const Case& c : cases) {
        std::optional<GlyphPlacement> placed = plan.place(0, glyph++, 500, c.text);
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->privateUse, c.privateUse) << int(c.text.empty() ? 0 : c.text[0]);
        if (placed->privateUse) privatePoints.push_back(placed->codePoint);
    }
    // Distinct, in plane 15 (clear of the document's own private use), and
    // all in the font's first web font.
    std::sort(privatePoints.begin(), privatePoints.end());
    EXPECT_EQ(std::adjacent_find(privatePoints.begin(), privatePoints.end()), privatePoints.end());
    EXPECT_GE(privatePoints.front(), GlyphPlan::FirstPrivateUse);
    EXPECT_EQ(plan.faces().size(), 1u);
    EXPECT_EQ(plan.place(0, 999, 500, u"\U0001D400")->codePoint, U'\U0001D400');
}

TEST(GlyphPlanTest, WhiteSpaceAndRightToLeftTextStayOutOfTheFonts) {
    GlyphPlan plan;
    EXPECT_FALSE(plan.place(0, 3, 250, u" "));
    EXPECT_FALSE(plan.place(0, 5, 250, u"\u00A0"));  // a no-break space is written as a space
    EXPECT_FALSE(plan.place(0, 7, 250, u"\u2029"));  // so is a separator, which splits words as before
    EXPECT_FALSE(plan.place(0, 4, 500, u"\u05D0"));  // Hebrew alef
    EXPECT_FALSE(plan.place(0, 6, 500, u"\uFEFB"));  // an Arabic ligature form
    EXPECT_TRUE(plan.empty());
}
