// Turns each glyph the content interpreter shows into one Text element of
// the page being extracted. The capture device forwards its text callbacks
// here; nothing else in the engine knows about fonts.
#pragma once

#include "engine/EmbeddedFonts.h"
#include "engine/FontStyle.h"
#include "engine/GlyphOutlines.h"
#include "engine/PageContent.h"
#include "engine/PdfGlyphOf.h"
#include "engine/SymbolGlyphs.h"
#include "engine/TextCaptureState.h"

#include <poppler/CharTypes.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class Dict;
class GfxFont;
class GfxState;
class XRef;

namespace folivex::engine {

class TextCapture {
public:
    TextCapture();
    ~TextCapture();
    TextCapture(const TextCapture&) = delete;
    TextCapture& operator=(const TextCapture&) = delete;

    // Binds the font bookkeeping to the open document.
    void startDocument(XRef* xref);
    // Forgets the current font at the start of every page.
    void startPage();
    // Whether glyphs are traced to the embedded font programs (with their
    // generic family); off by default.
    void useEmbeddedFonts(bool on) { useEmbeddedFonts_ = on; }
    bool usesEmbeddedFonts() const { return useEmbeddedFonts_; }
    const EmbeddedFonts& embeddedFonts() const { return *embeddedFonts_; }
    // What the captures of the documents of one file opened for several
    // threads share: the table of embedded fonts, so that each font is read
    // once and numbered alike, the font name map's pairs, read once, and
    // the embedded-font setting.
    struct Shares {
        std::shared_ptr<EmbeddedFonts> embeddedFonts;
        FontNameMap fontNames;
        bool useEmbeddedFonts = false;
    };
    Shares shares() const;
    // Takes `shares`, made by another document's capture, as this one's own.
    void share(const Shares& shares);
    void updateFont(GfxState* state);
    // Appends at most one Text element to `page` (none when page is null).
    // A glyph without trustworthy Unicode (see SymbolGlyphs) is appended as
    // a filled outline instead, when its outline can be read. Text at an
    // angle or outlined by a stroke render mode carries the PDF's outline of
    // its glyph for the background, where the font has one.
    void drawChar(PageContent* page, GfxState* state, double x, double y, double dx, double dy, double originX,
                  double originY, CharCode code, const Unicode* u, int uLen);
    // The same for a Type 3 glyph, whose procedure draws it: its run is
    // marked drawnByProcedure.
    void drawProcedureGlyph(PageContent* page, GfxState* state, double x, double y, double dx, double dy, CharCode code,
                            const Unicode* u, int uLen);
    void beginMarkedContent(const char* name, Dict* properties);
    void endMarkedContent();
    // The outlines of the glyphs the text object just ended added to the
    // clip (render modes 4 to 7), in page pixels; none when it added none
    // the capture could read. Forgets them.
    std::optional<std::vector<PixelPath>> takeTextClip();

    // What this capture carries between glyphs and pages of its document.
    const TextCaptureState& state() const { return state_; }
    // The marked-content sequences left open by the pages so far; set to
    // carry another document's open sequences into the next page.
    const MarkedContentStack& openSequences() const { return state_.markedContent; }
    void setOpenSequences(MarkedContentStack open) { state_.markedContent = std::move(open); }

private:
    FontStyle styleOf(const GfxFont& font);
    GenericFamily genericOf(const GfxFont& font);
    bool drawSymbolOutline(PageContent* page, GfxState* state, CharCode code, double x, double y);
    // hasUntrustworthyUnicode, asked once a code of the font last drawn with.
    bool untrustworthyUnicode(const std::shared_ptr<GfxFont>& font, CharCode code);
    // The current font's program for outlines, looked up on first need.
    const EmbeddedFonts::Font* outlineFont(GfxState* state);
    void attachOutline(PageElement& element, GfxState* state, CharCode code, double x, double y);
    void addToTextClip(GfxState* state, CharCode code, double x, double y);
    // Composes a spacing accent and the letter it is drawn over, the two
    // last elements of the page, into the letter's run (see
    // AccentComposition); the accent's own glyph stays in the background
    // when the letter is drawn in the PDF's font, which has no accent on it.
    void composeAccent(PageContent& page, GfxState* state, CharCode code, double x, double y);
    void replaceAccent(PageContent& page, size_t accentIndex, const TextRun& letter,
                       const std::optional<std::vector<ExactContour>>& accentGlyph, GfxState* state);

    XRef* xref_ = nullptr;
    std::shared_ptr<GfxFont> currentFont_;
    FontStyle currentStyle_;
    int32_t currentFontNumber_ = -1;  // in embeddedFonts_
    // Its program, looked up once a font change rather than for every glyph
    // (the table is shared by the page threads and locks on every lookup).
    const EmbeddedFonts::Font* currentEmbeddedFont_ = nullptr;
    GenericFamily currentGeneric_ = GenericFamily::Serif;
    // outlineFont's answer for the current font, once asked (null: none).
    std::optional<const EmbeddedFonts::Font*> outlineFont_;
    std::vector<PixelPath> textClip_;
    // The outline of the last glyph when it was a spacing accent.
    std::optional<std::vector<ExactContour>> lastAccentGlyph_;
    // Each font's style, read once per document (fonts change far more
    // often than there are fonts).
    std::map<std::pair<int, int>, FontStyle> fontStyles_;
    // Each font's generic family, likewise.
    std::map<std::pair<int, int>, GenericFamily> fontGenerics_;
    DrawnShape drawnShape_;
    // untrustworthyUnicode's answers for the simple font's codes: -1 not asked yet.
    std::shared_ptr<GfxFont> untrustworthyFont_;
    std::array<int8_t, 256> untrustworthyCodes_{};
    TextCaptureState state_;
    SymbolGlyphs symbols_;
    bool useEmbeddedFonts_ = false;
    std::shared_ptr<EmbeddedFonts> embeddedFonts_ = std::make_shared<EmbeddedFonts>();
};

}  // namespace folivex::engine
