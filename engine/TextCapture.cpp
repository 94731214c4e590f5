#include "engine/TextCapture.h"

#include "engine/GenericFamily.h"
#include "engine/GlyphCapture.h"
#include "engine/PdfGlyphOf.h"

#include <poppler/GfxFont.h>
#include <poppler/GfxState.h>

#include <algorithm>
#include <cmath>

namespace folivex::engine {

TextCapture::TextCapture() = default;
TextCapture::~TextCapture() = default;

void TextCapture::startDocument(XRef* xref) {
    xref_ = xref;
    currentFont_.reset();
    currentFontNumber_ = -1;
    currentEmbeddedFont_ = nullptr;
    fontStyles_.clear();
    embeddedFonts_ = std::make_shared<EmbeddedFonts>();
    symbols_.startDocument(xref);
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
    state_.fontNames.retryLoad();
}

void TextCapture::updateFont(GfxState* state) {
    currentFont_ = state ? state->getFont() : nullptr;
    currentStyle_ = currentFont_ ? styleOf(*currentFont_) : FontStyle{};
    currentFontNumber_ = -1;
    currentEmbeddedFont_ = nullptr;
    currentGeneric_ = GenericFamily::Serif;
    if (useEmbeddedFonts_ && currentFont_) {
        currentFontNumber_ = embeddedFonts_->numberOf(xref_, *currentFont_);
        currentEmbeddedFont_ = embeddedFonts_->font(currentFontNumber_);
        currentGeneric_ = genericFamilyOf(*currentFont_);
    }
}

void TextCapture::drawChar(PageContent* page, GfxState* state, double x, double y, double dx, double dy,
                           double originX, double originY, CharCode code, const Unicode* u, int uLen) {
    if (!page || !state) return;
    GlyphInput glyph;
    state->transform(x - originX, y - originY, &glyph.x, &glyph.y);
    if (drawSymbolOutline(page, state, code, glyph.x, glyph.y)) return;
    state->transformDelta(dx, dy, &glyph.advance, &glyph.advanceY);
    glyph.unicode = u;
    glyph.unicodeLength = uLen;
    // Simple fonts are drawn through a display font, which places glyphs at
    // the nearest pixel; composite fonts have none.
    glyph.roundPosition = currentFont_ && !currentFont_->isCIDFont();
    if (const std::shared_ptr<GfxFont>& font = state->getFont()) {
        glyph.fontStyle = font == currentFont_ ? currentStyle_ : styleOf(*font);
    }
    if (useEmbeddedFonts_ && state->getFont() == currentFont_ && currentFont_) {
        glyph.generic = currentGeneric_;
        if (currentEmbeddedFont_) glyph.pdfGlyph = pdfGlyphOf(*currentEmbeddedFont_, currentFontNumber_, state, code, dx, dy);
    }
    captureGlyph(page, state, glyph, state_);
}

bool TextCapture::drawSymbolOutline(PageContent* page, GfxState* state, CharCode code, double x, double y) {
    const std::shared_ptr<GfxFont>& font = state->getFont();
    if (!font || !hasUntrustworthyUnicode(*font, code)) return false;
    // An invisible glyph is neither painted nor, without text to find,
    // recorded at all.
    if (isInvisibleText(state)) return true;
    std::optional<std::vector<PixelPath>> contours = symbols_.outline(state, code, x, y);
    if (!contours) return false;
    // The page's pixel size; the page record is sized only once it is done.
    PageBounds bounds{int32_t(std::ceil(std::min(state->getPageWidth(), 1e8))),
                      int32_t(std::ceil(std::min(state->getPageHeight(), 1e8)))};
    PixelPath polygon = compoundPolygon(*contours, bounds);
    if (!polygon.empty()) {
        page->elements.push_back(FillPolygon{std::move(polygon), FillRule::Winding, glyphFillColor(state),
                                             opacityByte(state->getFillOpacity())});
    }
    return true;
}

void TextCapture::beginMarkedContent(const char* name, Dict* properties) {
    state_.markedContent.push(name, properties);
}

void TextCapture::endMarkedContent() { state_.markedContent.pop(); }

}  // namespace folivex::engine
