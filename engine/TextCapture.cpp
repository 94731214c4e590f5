#include "engine/TextCapture.h"

#include "engine/FontCharset.h"
#include "engine/GlyphCapture.h"

#include <poppler/GfxFont.h>
#include <poppler/GfxState.h>

namespace folivex::engine {

TextCapture::TextCapture() = default;
TextCapture::~TextCapture() = default;

void TextCapture::startDocument(XRef* xref) {
    xref_ = xref;
    currentFont_.reset();
    fontStyles_.clear();
}

FontStyle TextCapture::styleOf(const GfxFont& font) {
    const Ref* id = font.getID();
    if (!id) return describedFontStyle(xref_, font);
    auto [found, added] = fontStyles_.try_emplace({id->num, id->gen});
    if (added) found->second = describedFontStyle(xref_, font);
    return found->second;
}

void TextCapture::startPage() {
    currentFont_.reset();
    currentCharset_ = DefaultCharset;
    state_.fontNames.retryLoad();
}

void TextCapture::updateFont(GfxState* state) {
    currentFont_ = state ? state->getFont() : nullptr;
    currentCharset_ = currentFont_ ? windowsCharset(xref_, *currentFont_) : DefaultCharset;
    currentStyle_ = currentFont_ ? styleOf(*currentFont_) : FontStyle{};
}

void TextCapture::drawChar(PageContent* page, GfxState* state, double x, double y, double dx, double dy,
                           double originX, double originY, const Unicode* u, int uLen) {
    if (!page || !state) return;
    GlyphInput glyph;
    state->transform(x - originX, y - originY, &glyph.x, &glyph.y);
    double advanceY = 0;
    state->transformDelta(dx, dy, &glyph.advance, &advanceY);
    glyph.unicode = u;
    glyph.unicodeLength = uLen;
    // Simple fonts are drawn through a display font, which places glyphs at
    // the nearest pixel; composite fonts have none.
    glyph.roundPosition = currentFont_ && !currentFont_->isCIDFont();
    glyph.windowsCharset = state->getFont() == currentFont_ ? currentCharset_ : DefaultCharset;
    if (const std::shared_ptr<GfxFont>& font = state->getFont()) {
        glyph.fontStyle = font == currentFont_ ? currentStyle_ : styleOf(*font);
    }
    captureGlyph(page, state, glyph, state_);
}

void TextCapture::beginMarkedContent(const char* name, Dict* properties) {
    state_.markedContent.push(name, properties);
}

void TextCapture::endMarkedContent() { state_.markedContent.pop(); }

}  // namespace folivex::engine
