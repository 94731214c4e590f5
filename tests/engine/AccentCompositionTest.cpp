#include "engine/AccentComposition.h"
#include "engine/EngineFixture.h"
#include "support/EmbeddedFontPdf.h"

#include <variant>

using namespace folivex;
using namespace folivex::testing;

TEST(AccentCompositionTest, SpacingAccentsComposeWithLettersThatHaveAPrecomposedForm) {
    struct Case {
        char16_t letter;
        char16_t accent;
        std::optional<char16_t> composed;
    };
    const Case cases[] = {
        {u'e', u'\u00B4', u'\u00E9'},                                     // acute
        {u'\u0131', u'\u00B4', u'\u00ED'},                                // TeX's dotless i takes its dot back: í
        {u'E', u'`', u'\u00C8'},           {u'o', u'\u02C6', u'\u00F4'},  // circumflex
        {u'c', u'\u02C7', u'\u010D'},                                     // caron
        {u'u', u'\u00A8', u'\u00FC'},                                     // dieresis
        {u'A', u'\u02DA', u'\u00C5'},                                     // ring
        {u'c', u'\u00B8', u'\u00E7'},                                     // cedilla
        {u'o', u'\u02DD', u'\u0151'},                                     // double acute
        {u'e', u'\u0301', u'\u00E9'},                                     // a combining mark as its own glyph
        {u'x', u'\u02C7', std::nullopt},                                  // no precomposed x with caron
        {u'1', u'\u00B4', std::nullopt},                                  // not a letter
        {u'e', u'-', std::nullopt},                                       // not an accent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.letter) * 0x10000 + int(c.accent));
        std::optional<char32_t> mark = engine::combiningMarkOf(std::u16string(1, c.accent));
        std::optional<char16_t> composed = mark ? engine::composedLetter(c.letter, *mark) : std::nullopt;
        EXPECT_EQ(composed, c.composed);
    }
}

namespace {

// The runs' text in order, and how many polygons the page holds.
struct Captured {
    std::u16string text;
    size_t polygons = 0;
};

Captured captureAccents(const std::string& content, bool webFonts) {
    Captured captured;
    std::optional<EmbeddedFontPdf> fixture = embeddedFontPdf(EmbeddedKind::TrueType, std::nullopt, {content, ""});
    if (!fixture) return captured;
    DocumentPtr document = openFixture(writeFixture(fixture->pdf, "Accents"));
    if (!document) return captured;
    document->useEmbeddedFonts(webFonts);
    PagePtr page = extractPage(*document, 1);
    if (!page) return captured;
    for (const engine::PageElement& element : page->elements) {
        if (const auto* run = std::get_if<engine::TextRun>(&element)) captured.text += run->text + u"|";
        if (std::holds_alternative<engine::FillPolygon>(element)) ++captured.polygons;
    }
    return captured;
}

}  // namespace

// TeX sets an accent as a glyph of its own over the letter; the text reads
// the composed letter, at the letter's place. In the PDF's font the letter
// is drawn bare, so the accent's glyph stays in the background as a shape.
TEST(AccentCompositionTest, AnAccentDrawnOverALetterJoinsItInTheText) {
    if (!embeddedFontPdf(EmbeddedKind::TrueType)) GTEST_SKIP() << "no DejaVu";
    // The fixture font's letters are 600 units wide, 14.4 px at 24 pt; its
    // acute accent (code 264, beyond the widths given) none.
    struct Case {
        const char* name;
        std::string glyphs;
        std::u16string text;
    };
    const Case cases[] = {
        {"AccentFirst", "1 0 0 1 54.4 700 Tm (\\264) Tj 1 0 0 1 54.4 700 Tm (e) Tj", u"J|\u00E9|r|"},
        {"LetterFirst", "1 0 0 1 54.4 700 Tm (e) Tj 1 0 0 1 54.4 700 Tm (\\264) Tj", u"J|\u00E9|r|"},
        {"RaisedOverACapital", "1 0 0 1 54.4 700 Tm (E) Tj 1 0 0 1 55 706 Tm (\\264) Tj", u"J|\u00C9|r|"},
        {"AccentBesideTheLetter", "1 0 0 1 54.4 700 Tm (e) Tj 1 0 0 1 68.8 700 Tm (\\264) Tj", u"J|e|\u00B4|r|"},
        {"AccentFarAbove", "1 0 0 1 54.4 700 Tm (e) Tj 1 0 0 1 54.4 740 Tm (\\264) Tj", u"J|e|\u00B4|r|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string content = "BT /F1 24 Tf 1 0 0 1 40 700 Tm (J) Tj " + c.glyphs + " 1 0 0 1 83.2 700 Tm (r) Tj ET";
        bool composed = c.text.find(u'\u00B4') == std::u16string::npos;
        Captured substitute = captureAccents(content, false);
        EXPECT_EQ(substitute.text, c.text);
        EXPECT_EQ(substitute.polygons, 0u);
        Captured pdfFont = captureAccents(content, true);
        EXPECT_EQ(pdfFont.text, c.text);
        EXPECT_EQ(pdfFont.polygons, composed ? 1u : 0u);
    }
}
