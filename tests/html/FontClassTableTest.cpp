#include "html/FontClassTable.h"
#include "tests/html/PageFixtures.h"

#include <gtest/gtest.h>

using namespace folivex;
using namespace folivex::html;
using namespace folivex::html::testing;

TEST(FontClassTableTest, NumbersStylesInOrderOfFirstUse) {
    Glyph regular{u"A", 0};
    Glyph bold = regular;
    bold.bold = 1;
    Glyph italic = regular;
    italic.italic = 1;
    Glyph red = regular;
    red.color = 0x0000FF;
    Glyph longerFace = regular;
    longerFace.face = "Arial ";
    FontClassTable classes;
    classes.addStylesOf(pageOf({regular, bold, regular, italic, red, longerFace, bold}));
    ASSERT_EQ(classes.entries().size(), 5u);
    EXPECT_EQ(classes.classNumberOf(textRun(bold)), 1);
    EXPECT_EQ(classes.classNumberOf(textRun(longerFace)), 4);
}

TEST(FontClassTableTest, PerPageRestartsAndSingleDocumentKeepsNumbers) {
    Glyph times{u"A", 0};
    times.face = "Times";
    Glyph arial{u"A", 0};
    FontClassTable classes;
    classes.beginPage(ClassScope::SingleDocument);
    classes.addStylesOf(pageOf({times}));
    classes.beginPage(ClassScope::SingleDocument);
    classes.addStylesOf(pageOf({arial, times}));
    EXPECT_EQ(classes.classNumberOf(textRun(times)), 0);
    EXPECT_EQ(classes.classNumberOf(textRun(arial)), 1);

    classes.beginPage(ClassScope::PerPage);
    classes.addStylesOf(pageOf({arial}));
    EXPECT_EQ(classes.entries().size(), 1u);
    EXPECT_EQ(classes.classNumberOf(textRun(arial)), 0);
    EXPECT_EQ(classes.classNumberOf(textRun(times)), -1);
}

TEST(FontClassTableTest, RulesCarryStyleAndLowerCaseColour) {
    Glyph plain{u"A", 0};
    plain.face = "Times New Roman";
    plain.size = 13;
    plain.color = engine::makeColorWord(0xAB, 0x01, 0xEF);
    Glyph boldItalic{u"A", 0};
    boldItalic.bold = 1;
    boldItalic.italic = 1;
    FontClassTable classes;
    classes.addStylesOf(pageOf({plain, boldItalic}));
    std::string rules;
    classes.appendRules(rules);
    EXPECT_EQ(
        rules,
        ".ft0{font-style:normal;font-weight:normal;font-size:13.5px;line-height:12.82px;font-family:Times New Roman;"
        "color:#ab01ef;}\n"
        ".ft1{font-style:italic;font-weight:bold;font-size:20.5px;line-height:22.06px;font-family:Arial;"
        "color:#000000;}\n");
}

// The size is asked for half a pixel up from the captured whole pixels, and
// the line height puts the baseline size - 2 below the block's top (never
// a negative height for the tiniest text).
TEST(FontClassTableTest, SizeAndLineHeightFollowTheCapturedSize) {
    struct Case {
        int32_t size;
        const char* declarations;
    } cases[] = {
        {0, "font-size:0.5px;line-height:0.00px;"},       {3, "font-size:3.5px;line-height:0.00px;"},
        {4, "font-size:4.5px;line-height:0.94px;"},       {13, "font-size:13.5px;line-height:12.82px;"},
        {100, "font-size:100.5px;line-height:127.66px;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        Glyph glyph{u"A", 0};
        glyph.size = c.size;
        FontClassTable classes;
        classes.addStylesOf(pageOf({glyph}));
        std::string rules;
        classes.appendRules(rules);
        EXPECT_NE(rules.find(std::string(";font-weight:normal;") + c.declarations + "font-family:Arial;"),
                  std::string::npos)
            << rules;
    }
}

TEST(FontClassTableTest, FaceNameCannotLeaveItsRule) {
    Glyph hostile{u"A", 0};
    hostile.face = "X;}</style><script>\\'\"/*\x01\xC3\xA9";
    FontClassTable classes;
    classes.addStylesOf(pageOf({hostile}));
    std::string rules;
    classes.appendRules(rules);
    EXPECT_EQ(rules,
              ".ft0{font-style:normal;font-weight:normal;font-size:20.5px;line-height:22.06px;font-family:"
              "X\\3b \\7d \\3c \\2f style\\3e \\3c script\\3e \\5c \\27 \\22 \\2f *\\1 \xC3\xA9;color:#000000;}\n");
}

// Hidden text (invisible, covered, or shown by the background) is
// transparent in the PDF's own fonts as in the mapped faces.
TEST(FontClassTableTest, HiddenTextIsTransparentInWebFontsToo) {
    Glyph shown{u"A", 0};
    Glyph hidden = shown;
    engine::PageContent page = pageOf({shown, hidden});
    std::get<engine::TextRun>(page.elements[1]).hidden = true;
    PageGlyphs web(2);
    for (WebRun& run : web) {
        run.font = 7;
        run.emPixels = 20;
    }
    FontClassTable classes;
    classes.addStylesOf(page, &web);
    std::string rules;
    classes.appendRules(rules);
    ASSERT_EQ(classes.entries().size(), 2u);
    EXPECT_NE(rules.find(".ft0{font-style:normal;font-weight:normal;font-size:20.00px;line-height:1;"),
              std::string::npos)
        << rules;
    EXPECT_NE(rules.find("color:#000000;}\n.ft1{"), std::string::npos) << rules;
    EXPECT_NE(rules.find("color:transparent;}\n"), std::string::npos) << rules;
}

// Every style of a long table is found as its own class, whatever order
// the runs are asked in, and a run in a web font never takes the class of
// the same face drawn in the substitute face, nor the other way round.
TEST(FontClassTableTest, ManyStylesAreEachFoundAsTheirOwn) {
    std::vector<Glyph> glyphs;
    PageGlyphs web;
    for (int32_t size = 1; size <= 100; ++size) {
        Glyph glyph{u"A", 0};
        glyph.size = size;
        glyph.italic = size % 2;
        glyphs.push_back(glyph);  // in the substitute face
        web.push_back(WebRun{});
        glyphs.push_back(glyph);  // the same, in web font 3
        web.push_back(WebRun{3, std::nullopt, double(size)});
    }
    engine::PageContent page = pageOf(glyphs);
    FontClassTable classes;
    const std::vector<int> answered = classes.addStylesOf(runListOf(page), &web);
    ASSERT_EQ(classes.entries().size(), glyphs.size());
    for (size_t i = glyphs.size(); i-- > 0;) {
        EXPECT_EQ(answered[i], int(i));
        EXPECT_EQ(classes.classNumberOf(textRun(glyphs[i]), &web[i]), int(i)) << i;
    }
    // A size never listed, in either kind.
    Glyph unlisted{u"A", 0};
    unlisted.size = 1000;
    WebRun unlistedWeb{3, std::nullopt, 1000};
    EXPECT_EQ(classes.classNumberOf(textRun(unlisted)), -1);
    EXPECT_EQ(classes.classNumberOf(textRun(unlisted), &unlistedWeb), -1);
}
