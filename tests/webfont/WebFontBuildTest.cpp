// Web fonts built from the font programs installed on this machine, one of
// each kind, checked by the sanitizer browsers run and read back with
// fontTools; their glyphs drawn by FreeType against the source's.
#include "WebFontChecks.h"

#include "webfont/OpenTypeBuilder.h"
#include "webfont/WebFont.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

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

// A FreeType face over bytes that outlive it, drawing glyphs at one size.
class Rasterizer {
public:
    explicit Rasterizer(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
        ok_ = FT_Init_FreeType(&library_) == 0 &&
              FT_New_Memory_Face(library_, bytes_.data(), FT_Long(bytes_.size()), 0, &face_) == 0 &&
              FT_Set_Pixel_Sizes(face_, 0, 64) == 0;
    }
    ~Rasterizer() {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    bool ok() const { return ok_; }
    // The glyph's coverage on a canvas of fixed placement, so positions count too.
    std::vector<int> draw(unsigned glyph) {
        std::vector<int> canvas(Size * Size, 0);
        if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) return {};
        const FT_GlyphSlot slot = face_->glyph;
        for (unsigned row = 0; row < slot->bitmap.rows; ++row)
            for (unsigned col = 0; col < slot->bitmap.width; ++col) {
                int x = slot->bitmap_left + int(col) + Size / 4, y = Size / 2 + int(row) - slot->bitmap_top;
                if (x >= 0 && x < Size && y >= 0 && y < Size)
                    canvas[y * Size + x] = slot->bitmap.buffer[row * slot->bitmap.pitch + col];
            }
        return canvas;
    }

private:
    static constexpr int Size = 160;
    std::vector<uint8_t> bytes_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    bool ok_ = false;
};

TEST_P(SourceFontTest, DrawsEveryGlyphAsTheSourceDoes) {
    auto program = FontProgram::load(readBytes(path_));
    ASSERT_TRUE(program.ok());
    const WebFontRequest request = firstGlyphs(*program, 40);
    auto font = webfont::buildOpenType(&program.value(), request);
    ASSERT_TRUE(font.ok()) << font.failure().message;
    Rasterizer source(readBytes(path_)), written(*font);
    ASSERT_TRUE(source.ok() && written.ok());
    // Written glyphs are in code-point order, as the plan's are.
    long allInk = 0;
    for (size_t i = 0; i < request.glyphs.size(); ++i) {
        std::vector<int> expected = source.draw(request.glyphs[i].glyphIndex), actual = written.draw(unsigned(i + 1));
        ASSERT_FALSE(expected.empty());
        ASSERT_EQ(actual.size(), expected.size());
        long ink = 0, difference = 0;
        for (size_t p = 0; p < expected.size(); ++p) {
            ink += expected[p];
            difference += std::abs(expected[p] - actual[p]);
        }
        // Curves are flattened a little differently as cubics; a wrong or
        // moved outline differs by far more.
        EXPECT_LE(difference, ink / 50 + 255) << GetParam().kind << " glyph " << request.glyphs[i].glyphIndex;
        allInk += ink;
    }
    EXPECT_GT(allInk, 0);
}

INSTANTIATE_TEST_SUITE_P(EachKind, SourceFontTest, ::testing::ValuesIn(Sources),
                         [](const auto& info) { return "Source" + std::to_string(info.index); });

}  // namespace
}  // namespace folivex::test
