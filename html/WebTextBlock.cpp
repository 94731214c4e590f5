#include "html/WebTextBlock.h"

#include "html/HtmlEscape.h"
#include "html/WebFontNames.h"
#include "platform/Utf8.h"
#include "webfont/WebFont.h"

#include <algorithm>
#include <cmath>

namespace folivex::html {

namespace {

// The PDF library's rasteriser puts a baseline through the middle of its
// pixel row, the browser on the row's lower edge: half a pixel up lays the
// browser's glyphs on the PDF's (measured against the rasteriser's pages).
constexpr double BaselineShift = 0.5;

void appendEscapedPoints(std::string& out, std::u32string_view points) {
    std::string bytes;
    for (char32_t point : points) platform::appendUtf8(bytes, point);
    appendEscapedText(out, bytes);
}

}  // namespace

WebTextBlock::WebTextBlock(const engine::TextRun& first, const WebRun& web, int blockClass)
    : first_(first), firstEm_(web.emPixels), blockClass_(blockClass), innerClass_(blockClass) {}

void WebTextBlock::switchClass(int runClass) {
    if (runClass == innerClass_) return;
    std::string markup;
    if (innerClass_ != blockClass_) markup += "</span>";
    innerClass_ = blockClass_;
    if (runClass != blockClass_) {
        markup += "<span class=\"ft" + std::to_string(runClass) + "\">";
        innerClass_ = runClass;
    }
    pieces_.push_back({Piece::Markup, markup});
}

void WebTextBlock::addSpace(double emPixels) {
    pieces_.push_back({Piece::Space, " ", GlyphPlan::SpaceAdvance * emPixels / 1000, 0, 1});
}

void WebTextBlock::addGlyph(const GlyphPlacement& glyph, int32_t font, double emPixels, double x) {
    Piece piece{Piece::Glyph, {}, glyph.advance * emPixels / 1000, x, 1 + int(glyph.blanks.size())};
    std::string closing;
    if (glyph.face > 0) {
        piece.html += "<span class=\"" + webFontFamily(font, glyph.face) + "\">";
        closing += "</span>";
    }
    if (glyph.privateUse) {
        piece.html += std::string("<span class=\"") + UnselectableClass + "\">";
        closing += "</span>";
    }
    appendEscapedPoints(piece.html, std::u32string_view(&glyph.codePoint, 1));
    piece.html += closing;
    if (!glyph.blanks.empty()) {
        piece.html += std::string("<span class=\"") + BlankFontFamily + "\">";
        appendEscapedPoints(piece.html, glyph.blanks);
        piece.html += "</span>";
    }
    pieces_.push_back(std::move(piece));
}

void WebTextBlock::add(const engine::TextRun& run, const WebRun& web, int runClass, PreviousRun& previous) {
    if (isDuplicate(run, previous)) return;
    bool space = spaceDue(run, previous);
    previous = PreviousRun{run.x, run.y, run.exactX, run.exactAdvance, run.size, run.text};
    switchClass(runClass);
    // A space before the block's first glyph would only be dropped by the browser.
    bool started = std::any_of(pieces_.begin(), pieces_.end(), [](const Piece& p) { return p.kind != Piece::Markup; });
    if (space && started) addSpace(web.emPixels);
    if (space && !started) spaceBefore_ = true;
    if (web.glyph) {
        addGlyph(*web.glyph, web.font, web.emPixels, run.exactX - first_.exactX);
    } else if (started) {
        addSpace(web.emPixels);  // a space glyph of the PDF's
    } else {
        spaceBefore_ = true;
    }
}

double WebTextBlock::lineBoxTop() const { return first_.exactY - webfont::AscentEm * firstEm_ - BaselineShift; }

bool WebTextBlock::endsWithSpace() const {
    for (auto piece = pieces_.rbegin(); piece != pieces_.rend(); ++piece)
        if (piece->kind != Piece::Markup) return piece->kind == Piece::Space;
    return false;
}

double WebTextBlock::appendSegment(std::string& out, double pen, double raise, bool spaceBefore) {
    switchClass(blockClass_);
    FittedBlock fitted = fitBlock(pieces_);
    bool leadingSpace = spaceBefore && spaceBefore_;
    double spaceWidth =
        leadingSpace ? GlyphPlan::SpaceAdvance * firstEm_ / 1000 + fitted.wordSpacing + fitted.letterSpacing : 0;
    double margin = roundedPixels(-pen - spaceWidth);
    std::string style;
    if (pixelText(margin) != "0") style += "margin-left:" + pixelText(margin) + "px;";
    if (pixelText(raise) != "0") style += "vertical-align:" + pixelText(raise) + "px;";
    if (fitted.wordSpacing != 0) style += "word-spacing:" + pixelText(fitted.wordSpacing) + "px;";
    if (fitted.letterSpacing != 0) style += "letter-spacing:" + pixelText(fitted.letterSpacing) + "px;";
    if (!style.empty()) style.pop_back();
    out += "<span class=\"ft" + std::to_string(blockClass_) + "\"";
    if (!style.empty()) out += " style=\"" + style + "\"";
    out += '>';
    if (leadingSpace) out += ' ';
    out += fitted.html;
    out += "</span>";
    return fitted.end;
}

}  // namespace folivex::html
