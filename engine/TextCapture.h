// Turns each glyph the content interpreter shows into one Text element of
// the page being extracted. The capture device forwards its text callbacks
// here; nothing else in the engine knows about fonts.
#pragma once

#include "engine/EmbeddedFonts.h"
#include "engine/FontStyle.h"
#include "engine/PageContent.h"
#include "engine/SymbolGlyphs.h"
#include "engine/TextCaptureState.h"

#include <poppler/CharTypes.h>

#include <cstdint>
#include <map>
#include <memory>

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
    // Takes `other`'s table of embedded fonts as this capture's own, so that
    // documents of one file opened for several threads read each font once
    // and number it alike.
    void shareEmbeddedFonts(const TextCapture& other) {
        embeddedFonts_ = other.embeddedFonts_;
        currentFontNumber_ = -1;
        currentEmbeddedFont_ = nullptr;
    }
    void updateFont(GfxState* state);
    // Appends at most one Text element to `page` (none when page is null).
    // A glyph without trustworthy Unicode (see SymbolGlyphs) is appended as
    // a filled outline instead, when its outline can be read.
    void drawChar(PageContent* page, GfxState* state, double x, double y, double dx, double dy, double originX,
                  double originY, CharCode code, const Unicode* u, int uLen);
    void beginMarkedContent(const char* name, Dict* properties);
    void endMarkedContent();

    // What this capture carries between glyphs and pages of its document.
    const TextCaptureState& state() const { return state_; }
    // The marked-content sequences left open by the pages so far; set to
    // carry another document's open sequences into the next page.
    const MarkedContentStack& openSequences() const { return state_.markedContent; }
    void setOpenSequences(MarkedContentStack open) { state_.markedContent = std::move(open); }

private:
    FontStyle styleOf(const GfxFont& font);
    bool drawSymbolOutline(PageContent* page, GfxState* state, CharCode code, double x, double y);

    XRef* xref_ = nullptr;
    std::shared_ptr<GfxFont> currentFont_;
    FontStyle currentStyle_;
    int32_t currentFontNumber_ = -1;  // in embeddedFonts_
    // Its program, looked up once a font change rather than for every glyph
    // (the table is shared by the page threads and locks on every lookup).
    const EmbeddedFonts::Font* currentEmbeddedFont_ = nullptr;
    GenericFamily currentGeneric_ = GenericFamily::Serif;
    // Each font's style, read once per document (fonts change far more
    // often than there are fonts).
    std::map<std::pair<int, int>, FontStyle> fontStyles_;
    TextCaptureState state_;
    SymbolGlyphs symbols_;
    bool useEmbeddedFonts_ = false;
    std::shared_ptr<EmbeddedFonts> embeddedFonts_ = std::make_shared<EmbeddedFonts>();
};

}  // namespace folivex::engine
