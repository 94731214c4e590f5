#include "engine/EngineFixture.h"
#include "support/EmbeddedFontPdf.h"

#include <variant>

using namespace folivex;
using namespace folivex::testing;

namespace {

struct Captured {
    std::vector<engine::TextRun> runs;
    int32_t fontCount = 0;
};

std::optional<Captured> captureSample(const EmbeddedFontPdf& fixture, const std::string& folder) {
    DocumentPtr document = openFixture(writeFixture(fixture.pdf, folder));
    if (!document) return std::nullopt;
    document->useEmbeddedFonts(true);
    platform::Result<engine::ExtractedPage> page = document->extract(1);
    if (!page) return std::nullopt;
    Captured captured;
    for (const engine::PageElement& element : page->content.elements)
        if (const auto* run = std::get_if<engine::TextRun>(&element)) captured.runs.push_back(*run);
    captured.fontCount = document->embeddedFonts().count();
    return captured;
}

}  // namespace

// Each kind of embedded font maps its codes to glyphs by its own rule; a
// wrong rule shows other letters. The glyph each run names must be the one
// FreeType finds for the letter in the same program.
TEST(EmbeddedFontsTest, EachKindNamesTheGlyphOfItsLetter) {
    for (EmbeddedKind kind : allEmbeddedKinds()) {
        std::optional<EmbeddedFontPdf> fixture = embeddedFontPdf(kind);
        if (!fixture) continue;  // the font package is not installed
        SCOPED_TRACE(fixture->name);
        const std::vector<unsigned>& expected = fixture->sampleGlyphs;
        ASSERT_EQ(expected.size(), SampleText.size());
        std::optional<Captured> captured = captureSample(*fixture, "EmbeddedKind" + fixture->name);
        ASSERT_TRUE(captured);
        ASSERT_EQ(captured->runs.size(), SampleText.size());
        EXPECT_EQ(captured->fontCount, 1);
        for (size_t i = 0; i < SampleText.size(); ++i) {
            const engine::TextRun& run = captured->runs[i];
            EXPECT_EQ(run.text, std::u16string(1, char16_t(SampleText[i])));
            EXPECT_EQ(run.glyph.font, captured->runs[0].glyph.font);
            EXPECT_GT(run.glyph.font, 0);  // the font dictionary's object number
            EXPECT_NE(expected[i], 0u);
            EXPECT_EQ(run.glyph.index, expected[i]) << "letter " << SampleText[i];
            // The font's width, without the character spacing and horizontal
            // scaling the composite fixture adds.
            EXPECT_NEAR(run.glyph.advance, fixture->advance, 0.01);
            EXPECT_NEAR(run.glyph.emPixels, 24, 0.01);
        }
    }
}

TEST(EmbeddedFontsTest, DamagedProgramsKeepTheSubstituteFaceAndThePageConverts) {
    std::optional<EmbeddedFontPdf> whole = embeddedFontPdf(EmbeddedKind::TrueType);
    if (!whole) GTEST_SKIP() << "no DejaVu";
    std::vector<uint8_t> truncated(whole->program.begin(), whole->program.begin() + 300);
    std::vector<uint8_t> noise(4000, 0xA5);
    for (const std::vector<uint8_t>& program : {truncated, noise, std::vector<uint8_t>{}}) {
        for (EmbeddedKind kind : {EmbeddedKind::TrueType, EmbeddedKind::Type1C, EmbeddedKind::CidTrueType}) {
            std::optional<EmbeddedFontPdf> fixture = embeddedFontPdf(kind, program);
            ASSERT_TRUE(fixture);
            SCOPED_TRACE(fixture->name + " of " + std::to_string(program.size()) + " bytes");
            std::optional<Captured> captured = captureSample(*fixture, "DamagedProgram");
            ASSERT_TRUE(captured);
            EXPECT_EQ(captured->fontCount, 0);
            for (const engine::TextRun& run : captured->runs) EXPECT_EQ(run.glyph.font, -1);
        }
    }
}

// The browser draws web-font glyphs square and upright: glyphs the PDF
// squeezes, stretches or slants visibly keep the substitute face (the
// fitting script scales it); a few per cent of expansion keeps the font.
TEST(EmbeddedFontsTest, GlyphsDrawnOutOfShapeKeepTheSubstituteFace) {
    struct ShapeCase {
        const char* textState;
        bool webFont;
    };
    for (const ShapeCase& c :
         {ShapeCase{"80 Tz", false}, ShapeCase{"0.889 0 0 1 0 0 Tm", false}, ShapeCase{"1 0 0.2 1 0 0 Tm", false},
          ShapeCase{"97 Tz", true}, ShapeCase{"1.02 0 0 1 0 0 Tm", true}}) {
        SCOPED_TRACE(c.textState);
        std::optional<EmbeddedFontPdf> fixture =
            embeddedFontPdf(EmbeddedKind::TrueType, std::nullopt, {"", "", c.textState});
        if (!fixture) GTEST_SKIP() << "no DejaVu";
        std::optional<Captured> captured = captureSample(*fixture, "GlyphShape");
        ASSERT_TRUE(captured);
        ASSERT_EQ(captured->runs.size(), SampleText.size());
        for (const engine::TextRun& run : captured->runs) EXPECT_EQ(run.glyph.font >= 0, c.webFont);
    }
}

TEST(EmbeddedFontsTest, OffUnlessAskedFor) {
    std::optional<EmbeddedFontPdf> fixture = embeddedFontPdf(EmbeddedKind::TrueType);
    if (!fixture) GTEST_SKIP() << "no DejaVu";
    DocumentPtr document = openFixture(writeFixture(fixture->pdf, "EmbeddedFontsOff"));
    ASSERT_TRUE(document);
    platform::Result<engine::ExtractedPage> page = document->extract(1);
    ASSERT_TRUE(page);
    for (const engine::PageElement& element : page->content.elements) {
        if (const auto* run = std::get_if<engine::TextRun>(&element)) {
            EXPECT_EQ(run->glyph.font, -1);
        }
    }
    EXPECT_EQ(document->embeddedFonts().count(), 0);
}
