/*
 * Turns the glyphs a PDF shows into page elements: text runs, filled outlines for symbol glyphs,
 * and contours for a text clip. updateFont works out the style, generic family and embedded font
 * once per font change, and drawChar uses them for each glyph. After a glyph is captured, its run
 * may get an outline and may be joined with a neighbouring accent into one composed character.
 * State is dropped at three levels, by startDocument, startPage and updateFont, so each has to be
 * called when its document, page or font begins.
 */
#include "engine/TextCapture.h"

#include "engine/AccentComposition.h"
#include "engine/GenericFamily.h"
#include "engine/GlyphCapture.h"
#include "engine/PdfGlyphOf.h"

#include <poppler/GfxFont.h>
#include <poppler/GfxState.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <variant>

namespace folivex::engine {

TextCapture::TextCapture() = default;
TextCapture::~TextCapture() = default;

void TextCapture::startDocument(XRef* xref) {
    xref_ = xref;
    currentFont_.reset();
    currentFontNumber_ = -1;
    currentEmbeddedFont_ = nullptr;
    outlineFont_.reset();
    // Both caches are keyed by object number, which another document uses for other fonts.
    fontStyles_.clear();
    fontGenerics_.clear();
    untrustworthyFont_.reset();
    // A new table instead of a cleared one: whoever got the old one through shares() can go on
    // using it.
    embeddedFonts_ = std::make_shared<EmbeddedFonts>();
    symbols_.startDocument(xref);
}

// Hands out what another TextCapture can take over with share: the same embedded font table, the
// font name pairs and the setting.
TextCapture::Shares TextCapture::shares() const {
    Shares shares{embeddedFonts_, {}, useEmbeddedFonts_};
    shares.fontNames.sharePairs(state_.fontNames);
    return shares;
}

void TextCapture::share(const Shares& shares) {
    embeddedFonts_ = shares.embeddedFonts;
    // The number and the pointers came from the table just replaced. They stay unset until
    // updateFont, or for outlines outlineFont, looks the font up in the new one.
    currentFontNumber_ = -1;
    currentEmbeddedFont_ = nullptr;
    outlineFont_.reset();
    state_.fontNames.sharePairs(shares.fontNames);
    useEmbeddedFonts_ = shares.useEmbeddedFonts;
}

FontStyle TextCapture::styleOf(const GfxFont& font) {
    const Ref* id = font.getID();
    // A font without an object reference has no key to be remembered by, so its style is worked
    // out on each call.
    if (!id) return describedFontStyle(xref_, font);
    auto [found, added] = fontStyles_.try_emplace({id->num, id->gen});
    if (added) found->second = describedFontStyle(xref_, font);
    return found->second;
}

GenericFamily TextCapture::genericOf(const GfxFont& font) {
    const Ref* id = font.getID();
    if (!id) return genericFamilyOf(font);
    auto [found, added] = fontGenerics_.try_emplace({id->num, id->gen});
    if (added) found->second = genericFamilyOf(font);
    return found->second;
}

void TextCapture::startPage() {
    // Without a current font, drawChar and outlineFont ignore the embedded font left from the last
    // page until updateFont runs.
    currentFont_.reset();
    outlineFont_.reset();
    textClip_.clear();
    // An accent at the end of one page must not be joined with the first letter of the next.
    lastAccentGlyph_.reset();
    state_.fontNames.retryLoad();
    // The name map may have been read since: the runs' face is worked out anew.
    state_.pageFaces.clear();
    state_.lastFace = 0;
}

void TextCapture::updateFont(GfxState* state) {
    // Shares ownership of the font, so later comparisons with the state's font cannot match a new
    // font at a reused address.
    currentFont_ = state ? state->getFont() : nullptr;
    currentStyle_ = currentFont_ ? styleOf(*currentFont_) : FontStyle{};
    currentFontNumber_ = -1;
    currentEmbeddedFont_ = nullptr;
    outlineFont_.reset();
    currentGeneric_ = GenericFamily::Serif;
    // With embedded fonts switched off the number stays -1 and runs get no PDF glyph; outlineFont
    // can still look the font up when a shape is needed.
    if (useEmbeddedFonts_ && currentFont_) {
        currentFontNumber_ = embeddedFonts_->numberOf(xref_, *currentFont_);
        currentEmbeddedFont_ = embeddedFonts_->font(currentFontNumber_);
        currentGeneric_ = genericOf(*currentFont_);
    }
}

namespace {

// Character spacing of more than an em does not space letters: it places
// glyphs, as a table whose cells are one text object set apart with it and
// pulled back by TJ offsets. Such a glyph covers its own width only; with
// the spacing its advance would reach over the next cell's text.
void leaveOutPlacingCharSpacing(GfxState* state, double& dx, double& dy) {
    const std::shared_ptr<GfxFont>& font = state->getFont();
    if (!font || font->getWMode() != 0) return;
    double spacing = state->getCharSpace();
    // The size may be negative, hence fabs. At size 10 with an unscaled text matrix, a spacing of
    // 60 brings an advance of 65 back to the glyph's own 5, while a spacing of 10 or less stays
    // in.
    if (!(spacing > std::fabs(state->getFontSize()))) return;
    double spacingX = 0, spacingY = 0;
    // Scaled horizontally and taken through the text matrix, to bring the spacing into the same
    // space as dx and dy before it is subtracted.
    state->textTransformDelta(spacing * state->getHorizScaling(), 0, &spacingX, &spacingY);
    dx -= spacingX;
    dy -= spacingY;
}

}  // namespace

void TextCapture::drawChar(PageContent* page, GfxState* state, double x, double y, double dx, double dy, double originX,
                           double originY, CharCode code, const Unicode* u, int uLen) {
    if (!page || !state) return;
    GlyphInput glyph;
    state->transform(x - originX, y - originY, &glyph.x, &glyph.y);
    // Comes before the symbol check, which may end the call: a glyph drawn as an outline still
    // belongs to the clip.
    if (clipsText(state)) addToTextClip(state, code, glyph.x, glyph.y);
    if (drawSymbolOutline(page, state, code, glyph.x, glyph.y)) return;
    // Has to precede transformDelta and pdfGlyphOf, which both take the shortened advance.
    leaveOutPlacingCharSpacing(state, dx, dy);
    state->transformDelta(dx, dy, &glyph.advance, &glyph.advanceY);
    state->getFontTransMat(&glyph.fontMatrix.m11, &glyph.fontMatrix.m12, &glyph.fontMatrix.m21, &glyph.fontMatrix.m22);
    glyph.unicode = u;
    glyph.unicodeLength = uLen;
    // Simple fonts are drawn through a display font, which places glyphs at
    // the nearest pixel; composite fonts have none.
    glyph.roundPosition = currentFont_ && !currentFont_->isCIDFont();
    if (const std::shared_ptr<GfxFont>& font = state->getFont()) {
        // The remembered style holds only for the font last given to updateFont; for another one
        // it is looked up.
        glyph.fontStyle = font == currentFont_ ? currentStyle_ : styleOf(*font);
    }
    if (useEmbeddedFonts_ && state->getFont() == currentFont_ && currentFont_) {
        glyph.generic = currentGeneric_;
        if (currentEmbeddedFont_)
            glyph.pdfGlyph = pdfGlyphOf(*currentEmbeddedFont_, currentFontNumber_, state, code, dx, dy,
                                        glyph.fontMatrix, drawnShape_);
    }
    // The element count shows whether captureGlyph recorded anything. If not, the last element
    // belongs to an earlier glyph and must get neither this outline nor this accent.
    size_t recorded = page->elements.size();
    captureGlyph(page, state, glyph, state_);
    if (page->elements.size() > recorded) {
        attachOutline(page->elements.back(), state, code, glyph.x, glyph.y);
        composeAccent(*page, state, code, glyph.x, glyph.y);
    } else {
        lastAccentGlyph_.reset();
    }
}

void TextCapture::drawProcedureGlyph(PageContent* page, GfxState* state, double x, double y, double dx, double dy,
                                     CharCode code, const Unicode* u, int uLen) {
    if (!page) return;
    // Remembers where the new elements begin, so that runs recorded earlier keep their flag.
    size_t recorded = page->elements.size();
    drawChar(page, state, x, y, dx, dy, 0, 0, code, u, uLen);
    for (auto record = page->elements.begin() + std::ptrdiff_t(recorded); record != page->elements.end(); ++record) {
        if (auto* run = std::get_if<TextRun>(&*record)) run->drawnByProcedure = true;
    }
}

// Joins the run just recorded with the one before it when one is an accent drawn over the other.
// Accent first: the letter takes the composed text and the element before it is replaced. Letter
// first: the letter before takes the text and the newest element is replaced. Expects at least one
// element on the page.
void TextCapture::composeAccent(PageContent& page, GfxState* state, CharCode code, double x, double y) {
    // Taken out and cleared at once, so a kept accent shape serves only the very next glyph.
    std::optional<std::vector<ExactContour>> earlierAccent = std::move(lastAccentGlyph_);
    lastAccentGlyph_.reset();
    size_t count = page.elements.size();
    // From the end: a deque's iterator steps back cheaper than it indexes.
    auto last = std::prev(page.elements.end());
    auto* current = std::get_if<TextRun>(&*last);
    auto* before = count >= 2 ? std::get_if<TextRun>(&*std::prev(last)) : nullptr;
    if (!current || !combiningMarkOf(current->text)) {
        // A letter after the accent drawn over it.
        if (!current || !before) return;
        // The qualifier is needed because the member function of the same name hides the free one.
        if (std::optional<std::u16string> text = engine::composeAccent(*before, *current)) {
            current->text = std::move(*text);
            replaceAccent(page, count - 2, *current, earlierAccent, state);
        }
        return;
    }
    const EmbeddedFonts::Font* font = outlineFont(state);
    std::optional<std::vector<ExactContour>> accentGlyph =
        font ? placedGlyphOutline(*font, state, code, x, y) : std::nullopt;
    // An accent after the letter it is drawn over.
    std::optional<std::u16string> text = before ? engine::composeAccent(*current, *before) : std::nullopt;
    if (!text) {
        // No letter before it fits, so the accent's shape is kept in case the next glyph is its
        // letter.
        lastAccentGlyph_ = std::move(accentGlyph);
        return;
    }
    before->text = std::move(*text);
    replaceAccent(page, count - 1, *before, accentGlyph, state);
}

// Removes the accent's own run, whose text is now part of the letter, and leaves a filled shape in
// its place where the accent still has to be painted. The letter refers into the same container,
// so it is read before anything is erased.
void TextCapture::replaceAccent(PageContent& page, size_t accentIndex, const TextRun& letter,
                                const std::optional<std::vector<ExactContour>>& accentGlyph, GfxState* state) {
    // A copy, because the element it comes from is overwritten or erased below.
    const TextRun accent = std::get<TextRun>(page.elements[accentIndex]);
    // A letter in a substitute face draws the composed character, accent
    // and all; one in the PDF's font draws the bare letter.
    bool paintAccent = letter.glyph.font >= 0 && !accent.hidden && accentGlyph && !accentGlyph->empty();
    if (!paintAccent) {
        page.elements.erase(page.elements.begin() + std::ptrdiff_t(accentIndex));
        return;
    }
    // Rounded up so that a partly covered pixel counts: a width of 595.28 becomes 596. The cap of
    // 1e8 keeps large sizes within int32_t.
    PageBounds bounds{int32_t(std::ceil(std::min(state->getPageWidth(), 1e8))),
                      int32_t(std::ceil(std::min(state->getPageHeight(), 1e8)))};
    // Assigned in place, so the accent keeps its position in the painting order.
    page.elements[accentIndex] = FillPolygon{compoundPolygon(pixelContours(*accentGlyph), bounds), FillRule::Winding,
                                             accent.color, accent.alpha};
}

// Gives the embedded font used for glyph shapes, or null when the state's font is not the current
// one or has no usable program.
const EmbeddedFonts::Font* TextCapture::outlineFont(GfxState* state) {
    if (!currentFont_ || state->getFont() != currentFont_) return nullptr;
    // An empty optional means not looked up yet, while a null pointer inside it means looked up
    // and not found; a failed lookup is therefore not repeated for each glyph.
    if (!outlineFont_) {
        outlineFont_ = currentEmbeddedFont_ ? currentEmbeddedFont_
                                            : embeddedFonts_->font(embeddedFonts_->numberOf(xref_, *currentFont_));
    }
    return *outlineFont_;
}

void TextCapture::attachOutline(PageElement& element, GfxState* state, CharCode code, double x, double y) {
    auto* run = std::get_if<TextRun>(&element);
    // Hidden runs need no shape, and neither do runs of orientation 0 whose text is not stroked.
    if (!run || run->hidden || (run->orientation == 0 && !strokesText(state))) return;
    const EmbeddedFonts::Font* font = outlineFont(state);
    if (!font) return;
    if (std::optional<std::vector<ExactContour>> contours = placedGlyphOutline(*font, state, code, x, y)) {
        run->outline = paintedOutline(std::move(*contours), state);
    }
}

// Adds up contours over many glyphs until takeTextClip collects them. A glyph without a readable
// outline adds nothing.
void TextCapture::addToTextClip(GfxState* state, CharCode code, double x, double y) {
    const EmbeddedFonts::Font* font = outlineFont(state);
    if (!font) return;
    if (std::optional<std::vector<ExactContour>> contours = placedGlyphOutline(*font, state, code, x, y)) {
        for (PixelPath& contour : pixelContours(*contours)) textClip_.push_back(std::move(contour));
    }
}

std::optional<std::vector<PixelPath>> TextCapture::takeTextClip() {
    if (textClip_.empty()) return std::nullopt;
    std::vector<PixelPath> clip = std::move(textClip_);
    // A moved-from vector has no promised content, so it is cleared before the next clip gathers.
    textClip_.clear();
    return clip;
}

bool TextCapture::untrustworthyUnicode(const std::shared_ptr<GfxFont>& font, CharCode code) {
    // Codes beyond the table are worked out each time and never index it.
    if (code >= untrustworthyCodes_.size()) return hasUntrustworthyUnicode(*font, code);
    // The table holds the answers for one font, with -1 for a code not asked yet, and starts again
    // when the font changes. Keeping the font alive stops a later one at the same address from
    // being taken for it.
    if (font != untrustworthyFont_) {
        untrustworthyFont_ = font;
        untrustworthyCodes_.fill(-1);
    }
    int8_t& known = untrustworthyCodes_[code];
    if (known < 0) known = hasUntrustworthyUnicode(*font, code) ? 1 : 0;
    return known == 1;
}

// True means the glyph is dealt with and drawChar stops; false sends it on to be captured as text,
// also when its font needs no outline or gives none.
bool TextCapture::drawSymbolOutline(PageContent* page, GfxState* state, CharCode code, double x, double y) {
    const std::shared_ptr<GfxFont>& font = state->getFont();
    if (!font || !untrustworthyUnicode(font, code)) return false;
    // An invisible glyph is neither painted nor, without text to find,
    // recorded at all.
    if (isInvisibleText(state)) return true;
    std::optional<std::vector<PixelPath>> contours = symbols_.outline(state, code, x, y);
    if (!contours) return false;
    // The page's pixel size; the page record is sized only once it is done.
    PageBounds bounds{int32_t(std::ceil(std::min(state->getPageWidth(), 1e8))),
                      int32_t(std::ceil(std::min(state->getPageHeight(), 1e8)))};
    PixelPath polygon = compoundPolygon(*contours, bounds);
    // An empty polygon adds no element, but the glyph still counts as dealt with, so it does not
    // come back as text.
    if (!polygon.empty()) {
        page->elements.push_back(FillPolygon{std::move(polygon), FillRule::Winding, glyphFillColor(state),
                                             opacityByte(state->getFillOpacity())});
    }
    return true;
}

// The open marked content is kept in state_, which drawChar passes to captureGlyph with every
// glyph.
void TextCapture::beginMarkedContent(const char* name, Dict* properties) {
    state_.markedContent.push(name, properties);
}

void TextCapture::endMarkedContent() { state_.markedContent.pop(); }

}  // namespace folivex::engine
