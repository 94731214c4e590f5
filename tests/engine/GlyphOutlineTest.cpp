#include "engine/EngineFixture.h"
#include "support/EmbeddedFontPdf.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <variant>

using namespace folivex;
using namespace folivex::testing;

namespace {

constexpr int32_t PageHeight = 792;  // pixels at 72 dpi
const std::string Translucent = "/ExtGState << /Half << /ca 0.5 /CA 0.5 >> >>";

struct Box {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
};

Box boxOf(const engine::GlyphOutline& outline) {
    Box box;
    for (const auto& contour : outline.contours) {
        for (const engine::ExactPoint& p : contour) {
            box.left = std::min(box.left, p.x);
            box.right = std::max(box.right, p.x);
            box.top = std::min(box.top, p.y);
            box.bottom = std::max(box.bottom, p.y);
        }
    }
    return box;
}

std::vector<engine::TextRun> runsOf(const engine::PageContent& page) {
    std::vector<engine::TextRun> runs;
    for (const engine::PageElement& element : page.elements)
        if (const auto* run = std::get_if<engine::TextRun>(&element)) runs.push_back(*run);
    return runs;
}

PagePtr captureSamplePage(EmbeddedKind kind, const SamplePage& page, const std::string& folder,
                          bool embeddedFontsOn = true) {
    std::optional<EmbeddedFontPdf> fixture = embeddedFontPdf(kind, std::nullopt, page);
    if (!fixture) return nullptr;
    DocumentPtr document = openFixture(writeFixture(fixture->pdf, folder));
    if (!document) return nullptr;
    document->useEmbeddedFonts(embeddedFontsOn);
    return extractPage(*document, 1);
}

// The box of the glyph of `letter` in font units, as FreeType reads it.
std::optional<Box> fontUnitBox(const std::vector<uint8_t>& program, char letter, double& unitsPerEm) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return std::nullopt;
    FT_Face face = nullptr;
    std::optional<Box> box;
    if (FT_New_Memory_Face(library, program.data(), FT_Long(program.size()), 0, &face) == 0) {
        FT_UInt glyph = FT_Get_Char_Index(face, FT_ULong(letter));
        if (glyph == 0 && FT_HAS_GLYPH_NAMES(face)) glyph = FT_Get_Name_Index(face, std::string(1, letter).c_str());
        if (glyph != 0 && FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
            FT_BBox cbox;
            FT_Outline_Get_CBox(&face->glyph->outline, &cbox);
            box = Box{double(cbox.xMin), double(cbox.yMin), double(cbox.xMax), double(cbox.yMax)};
            unitsPerEm = face->units_per_EM;
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return box;
}

}  // namespace

// How each render mode paints: the outline only where the background must
// paint the glyph (stroked, or at an angle), with the PDF's colours, width
// and opacity; nothing for upright filled text (the HTML shows it) or
// invisible text.
TEST(GlyphOutlineTest, RenderModesAndAnglesDecideWhatIsPainted) {
    struct Case {
        const char* name;
        std::string content;
        bool outlined;
        bool fill;
        bool stroke;
        engine::ColorWord runColor;
        uint8_t alpha;
        bool hidden;
    };
    const engine::ColorWord red = engine::makeColorWord(255, 0, 0), blue = engine::makeColorWord(0, 0, 255);
    const Case cases[] = {
        {"FilledUpright", "0 0 1 rg BT /F1 24 Tf 40 700 Td (H) Tj ET", false, false, false, blue, 255, false},
        {"StrokedUpright", "0 0 1 rg 1 0 0 RG 2 w BT /F1 24 Tf 1 Tr 40 700 Td (H) Tj ET", true, false, true, red, 255,
         false},
        {"FilledAndStroked", "0 0 1 rg 1 0 0 RG 2 w BT /F1 24 Tf 2 Tr 40 700 Td (H) Tj ET", true, true, true, blue, 255,
         false},
        {"StrokedAndClipping", "1 0 0 RG BT /F1 24 Tf 5 Tr 40 700 Td (H) Tj ET", true, false, true, red, 255, false},
        {"TurnedTranslucent", "/Half gs 0 0 1 rg BT /F1 24 Tf 0 1 -1 0 300 400 Tm (H) Tj ET", true, true, false, blue,
         128, false},
        {"Invisible", "BT /F1 24 Tf 3 Tr 0 1 -1 0 300 400 Tm (H) Tj ET", false, false, false, 0, 255, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PagePtr page = captureSamplePage(EmbeddedKind::TrueType, {c.content, Translucent}, "RenderMode");
        if (!page) GTEST_SKIP() << "no DejaVu";
        std::vector<engine::TextRun> runs = runsOf(*page);
        ASSERT_EQ(runs.size(), 1u);
        const engine::TextRun& run = runs[0];
        EXPECT_EQ(run.text, u"H");
        EXPECT_EQ(run.hidden, c.hidden);
        EXPECT_EQ(run.color, c.runColor);
        EXPECT_EQ(run.alpha, c.alpha);
        ASSERT_EQ(bool(run.outline), c.outlined);
        if (!run.outline) continue;
        EXPECT_EQ(run.outline->fill, c.fill);
        EXPECT_EQ(run.outline->stroke, c.stroke);
        EXPECT_FALSE(run.outline->contours.empty());
        if (c.stroke) {
            EXPECT_EQ(run.outline->strokeColor, red);
            EXPECT_NEAR(run.outline->lineWidth, std::string(c.content).find("2 w") != std::string::npos ? 2 : 1, 1e-9);
        }
    }
}

// Every kind of simple font program gives the outline of the right glyph,
// turned and sized as the PDF draws it: a wrong code-to-glyph rule or font
// matrix shows here as a box in the wrong place.
TEST(GlyphOutlineTest, TurnedGlyphOutlinesLieWhereThePdfDrawsThem) {
    const SamplePage turned{"BT /F1 24 Tf 0 1 -1 0 300 400 Tm (H) Tj ET", ""};
    for (EmbeddedKind kind :
         {EmbeddedKind::TrueType, EmbeddedKind::Type1, EmbeddedKind::Type1C, EmbeddedKind::OpenTypeCff}) {
        std::optional<EmbeddedFontPdf> fixture = embeddedFontPdf(kind, std::nullopt, turned);
        if (!fixture) continue;  // the font package is not installed
        SCOPED_TRACE(fixture->name);
        for (bool webFonts : {true, false}) {
            PagePtr page = captureSamplePage(kind, turned, "TurnedOutline" + fixture->name, webFonts);
            ASSERT_TRUE(page);
            std::vector<engine::TextRun> runs = runsOf(*page);
            ASSERT_EQ(runs.size(), 1u);
            ASSERT_TRUE(runs[0].outline);
            EXPECT_EQ(runs[0].orientation, 900);
            double unitsPerEm = 1000;
            std::optional<Box> units = fontUnitBox(fixture->program, 'H', unitsPerEm);
            ASSERT_TRUE(units);
            // Turned a quarter left on a page whose y grows downwards: the
            // glyph's up is the page's left, its advance the page's up.
            const double scale = 24 / unitsPerEm, originX = 300, originY = PageHeight - 400;
            Box box = boxOf(*runs[0].outline);
            EXPECT_NEAR(box.left, originX - units->bottom * scale, 1.0);
            EXPECT_NEAR(box.right, originX - units->top * scale, 1.0);
            EXPECT_NEAR(box.top, originY - units->right * scale, 1.0);
            EXPECT_NEAR(box.bottom, originY - units->left * scale, 1.0);
        }
    }
}

// Text in a clip mode clips what follows to its glyphs until the state is
// restored; mode 7 paints nothing itself.
TEST(GlyphOutlineTest, ClippingTextClipsUntilRestored) {
    const std::string clipText = "BT /F1 100 Tf 7 Tr 100 500 Td (H) Tj ET";
    const std::string fillPage = "0 0 1 rg 0 0 612 792 re f";
    PagePtr page = captureSamplePage(EmbeddedKind::TrueType, {"q " + clipText + " " + fillPage + " Q " + fillPage, ""},
                                     "TextClip");
    if (!page) GTEST_SKIP() << "no DejaVu";
    std::vector<engine::TextRun> runs = runsOf(*page);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].hidden);
    EXPECT_FALSE(runs[0].outline);

    std::vector<const engine::ClipChange*> clips;
    std::vector<size_t> clipsBeforeFill;
    for (const engine::PageElement& element : page->elements) {
        if (const auto* clip = std::get_if<engine::ClipChange>(&element)) clips.push_back(clip);
        if (std::holds_alternative<engine::PaintedPath>(element)) clipsBeforeFill.push_back(clips.size());
    }
    ASSERT_EQ(clipsBeforeFill.size(), 2u);
    ASSERT_GE(clipsBeforeFill[0], 1u);
    // The first fill is clipped to the letter H at 100 px: a box about
    // 0.57 em wide and 0.73 em tall on the baseline at (100, 292).
    const engine::ClipChange& glyphClip = *clips[clipsBeforeFill[0] - 1];
    ASSERT_FALSE(glyphClip.rectangles.empty());
    int32_t left = 1 << 30, right = 0, top = 1 << 30, bottom = 0;
    int64_t area = 0;
    for (const engine::PixelRect& r : glyphClip.rectangles) {
        left = std::min(left, r.left), right = std::max(right, r.right);
        top = std::min(top, r.top), bottom = std::max(bottom, r.bottom);
        area += int64_t(r.right - r.left) * (r.bottom - r.top);
    }
    EXPECT_NEAR(left, 100 + 10, 3);
    EXPECT_NEAR(right, 100 + 65, 3);
    EXPECT_NEAR(top, PageHeight - 500 - 73, 3);
    EXPECT_NEAR(bottom, PageHeight - 500, 3);
    EXPECT_LT(area, int64_t(right - left) * (bottom - top) * 3 / 4);  // the letter's shape, not its box
    // After Q the whole page is open again.
    const engine::ClipChange& restored = *clips[clipsBeforeFill[1] - 1];
    ASSERT_EQ(restored.rectangles.size(), 1u);
    EXPECT_EQ(restored.rectangles[0], (engine::PixelRect{0, 0, 612, PageHeight}));
}
