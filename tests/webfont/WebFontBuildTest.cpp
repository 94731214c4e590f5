// Web fonts built from the font programs installed on this machine, one of
// each kind, checked by the sanitizer browsers run and read back with
// fontTools; their glyphs drawn by FreeType against the source's.
#include "GlyphDrawing.h"
#include "WebFontChecks.h"

#include "webfont/WebFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <glob.h>

namespace folivex::test {
namespace {

using webfont::buildWoff2;
using webfont::FontProgram;
using webfont::GlyphSlot;
using webfont::WebFontRequest;

// The first match of a file pattern, or "" (fonts of a package not installed).
std::string firstMatch(const std::string& pattern) {
    glob_t found{};
    std::string path;
    if (glob(pattern.c_str(), 0, nullptr, &found) == 0 && found.gl_pathc > 0) path = found.gl_pathv[0];
    globfree(&found);
    return path;
}

struct SourceFont {
    const char* kind;
    const char* pattern;
};

const SourceFont Sources[] = {
    {"TrueType", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"TrueType", "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"},
    {"OpenType/CFF", "/usr/share/texmf/fonts/opentype/public/lm/lmroman10-regular.otf"},
    {"Type 1", "/usr/share/groff/*/font/devps/freeeuro.pfa"},
};

// A plan over the program's first glyphs: letters, then private-use code
// points, and one code point beyond the BMP; advances all different.
WebFontRequest firstGlyphs(const FontProgram& program, unsigned count) {
    WebFontRequest request{"Source1", {}};
    count = std::min(count, program.glyphCount() - 1);
    for (unsigned i = 0; i < count; ++i) {
        char32_t code = i < 26 ? U'A' + i : i + 1 < count ? U'\uE000' + i : U'\U0001D400';
        request.glyphs.push_back({i + 1, code, 250.0 + 17 * i, false});
    }
    return request;
}

class SourceFontTest : public ::testing::TestWithParam<SourceFont> {
protected:
    void SetUp() override {
        path_ = firstMatch(GetParam().pattern);
        if (path_.empty()) GTEST_SKIP() << "no " << GetParam().pattern << " on this machine";
    }
    std::string path_;
    ScratchFolder scratch_;
};

TEST_P(SourceFontTest, WritesAFontTheSanitizerAcceptsWithTheRequestedCmapAndAdvances) {
    auto program = FontProgram::load(readBytes(path_));
    ASSERT_TRUE(program.ok()) << program.failure().message;
    const WebFontRequest request = firstGlyphs(*program, 40);
    auto woff2 = buildWoff2(*program, request);
    ASSERT_TRUE(woff2.ok()) << woff2.failure().message;
    const std::string file = scratch_.file("font.woff2");
    writeBytes(file, *woff2);

    std::string complaint;
    EXPECT_TRUE(sanitizes(file, &complaint)) << complaint;
    FontReadBack font = readBack(file);
    ASSERT_TRUE(font.read) << font.report;
    EXPECT_EQ(font.glyphs, int(request.glyphs.size()) + 1);
    EXPECT_EQ(font.charStrings, font.glyphs);
    EXPECT_EQ(font.unitsPerEm, int(program->unitsPerEm()));
    std::map<char32_t, int> expected;
    for (const GlyphSlot& slot : request.glyphs)
        expected[slot.codePoint] = int(std::lround(slot.advance * program->unitsPerEm() / 1000));
    EXPECT_EQ(font.advances, expected);
    // Ascent and descent split the em at the shared ascent everywhere.
    const int ascent = int(std::lround(webfont::AscentEm * program->unitsPerEm()));
    const int descent = int(program->unitsPerEm()) - ascent;
    EXPECT_EQ(font.ascent, ascent);
    EXPECT_EQ(font.descent, -descent);
    EXPECT_EQ(font.verticalMetrics, "typo " + std::to_string(ascent) + " " + std::to_string(-descent) + " win " +
                                        std::to_string(ascent) + " " + std::to_string(descent) + " fsType 0 useTypo 1");
    EXPECT_EQ(font.family, "Source1");
}

TEST_P(SourceFontTest, DrawsEveryGlyphAsTheSourceDoes) {
    auto program = FontProgram::load(readBytes(path_));
    ASSERT_TRUE(program.ok());
    expectDrawnAsSource(readBytes(path_), *program, firstGlyphs(*program, 40), GetParam().kind);
}

// A Type 1 FontMatrix other than 1/1000 scales the em, and one with a skew
// slants every glyph: the written font must keep both.
TEST(WebFontType1, KeepsTheFontMatrixsEmAndSlant) {
    const std::string path = firstMatch("/usr/share/groff/*/font/devps/freeeuro.pfa");
    if (path.empty()) GTEST_SKIP() << "no Type 1 program on this machine";
    std::string text = readText(path);
    const std::string plain = "/FontMatrix [0.001 0 0 0.001 0 0 ]";
    const size_t at = text.find(plain);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, plain.size(), "/FontMatrix [0.0005 0 0.0002 0.0005 0 0 ]");
    const std::vector<uint8_t> slanted(text.begin(), text.end());
    auto program = FontProgram::load(slanted);
    ASSERT_TRUE(program.ok()) << program.failure().message;
    EXPECT_EQ(program->unitsPerEm(), 2000u);
    expectDrawnAsSource(slanted, *program, firstGlyphs(*program, 40), "slanted Type 1");
}

INSTANTIATE_TEST_SUITE_P(EachKind, SourceFontTest, ::testing::ValuesIn(Sources),
                         [](const auto& info) { return "Source" + std::to_string(info.index); });

}  // namespace
}  // namespace folivex::test
