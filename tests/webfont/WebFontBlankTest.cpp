// The document's font of blank glyphs (the letters a ligature stands for),
// and looking glyphs up in a program by code and by name.
#include "WebFontChecks.h"

#include "webfont/WebFont.h"

#include <gtest/gtest.h>

namespace folivex::test {
namespace {

using webfont::FontProgram;
using webfont::WebFontRequest;

TEST(WebFontBlank, BlankFontCarriesItsCodePointsWithZeroWidth) {
    WebFontRequest request{"Blanks",
                           {{0, U'f', 0, true}, {0, U'i', 0, true}, {0, U'l', 0, true}, {0, U'\U0001F600', 0, true}}};
    auto woff2 = webfont::buildBlankWoff2(request);
    ASSERT_TRUE(woff2.ok()) << woff2.failure().message;
    ScratchFolder scratch;
    const std::string file = scratch.file("blank.woff2");
    writeBytes(file, *woff2);
    std::string complaint;
    EXPECT_TRUE(sanitizes(file, &complaint)) << complaint;
    FontReadBack font = readBack(file);
    ASSERT_TRUE(font.read) << font.report;
    // Four requested blanks plus glyph 0, which OpenType reserves for characters a font lacks.
    EXPECT_EQ(font.glyphs, 5);
    EXPECT_EQ(font.unitsPerEm, 1000);
    // Comparing whole maps also fails on a missing or an extra code point. The last one lies
    // beyond the BMP, so it is found only if the cmap has a subtable that reaches that far.
    EXPECT_EQ(font.advances, (std::map<char32_t, int>{{U'f', 0}, {U'i', 0}, {U'l', 0}, {U'\U0001F600', 0}}));
}

TEST(WebFontLookup, GlyphsByCodeAndByName) {
    auto trueType = FontProgram::load(readBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    auto cff = FontProgram::load(readBytes("/usr/share/texmf/fonts/opentype/public/lm/lmroman10-regular.otf"));
    ASSERT_TRUE(trueType.ok() && cff.ok());
    const unsigned a = trueType->glyphForCode(3, 1, 'A');
    // Glyph 0 is also what a failed lookup returns, so this must hold before the name lookup below
    // is compared with a: two failures would otherwise agree.
    EXPECT_NE(a, 0u);
    EXPECT_NE(trueType->glyphForCode(3, 1, 'B'), a);
    EXPECT_EQ(trueType->glyphForCode(3, 1, 0xE0FF), 0u) << "no such entry";
    EXPECT_EQ(trueType->glyphForCode(7, 7, 'A'), 0u) << "no such subtable";
    EXPECT_EQ(trueType->glyphForName("A"), a);
    EXPECT_FALSE(trueType->isCidKeyed());
    EXPECT_EQ(trueType->unitsPerEm(), 2048u);
    EXPECT_TRUE(cff->hasGlyphNames());
    EXPECT_NE(cff->glyphForName("f_f_i"), 0u);
    // U+FB03 is the ffi ligature, so its code and its name must reach the same glyph.
    EXPECT_EQ(cff->glyphForName("f_f_i"), cff->glyphForCode(3, 1, 0xFB03));
    EXPECT_EQ(cff->glyphForName("no-such-glyph"), 0u);
    EXPECT_EQ(cff->glyphForName(""), 0u);
}

}  // namespace
}  // namespace folivex::test
