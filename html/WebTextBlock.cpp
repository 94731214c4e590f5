#include "html/WebTextBlock.h"

#include "html/HtmlEscape.h"
#include "html/WebFontNames.h"
#include "platform/Utf8.h"
#include "webfont/WebFont.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace folivex::html {

namespace {

// Spacing beyond this many pixels per space or letter is no fit but a
// block the PDF spreads out; it is left at its natural width.
constexpr double MaxSpacing = 1000;
// The PDF library's rasteriser puts a baseline through the middle of its
// pixel row, the browser on the row's lower edge: half a pixel up lays the
// browser's glyphs on the PDF's (measured against the rasteriser's pages).
constexpr double BaselineShift = 0.5;
// A space whose word spacing differs from the block's by more than this
// many pixels gets its own.
constexpr double SpacingTolerance = 0.3;
// A glyph that would start this many pixels from where the PDF puts it is
// moved there.
constexpr double GlyphTolerance = 0.5;

void appendEscapedPoints(std::string& out, std::u32string_view points) {
    std::string bytes;
    for (char32_t point : points) platform::appendUtf8(bytes, point);
    appendEscapedText(out, bytes);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

WebTextBlock::WebTextBlock(const engine::TextRun& first, const WebRun& web, int blockClass)
    : first_(first), firstEm_(web.emPixels), blockClass_(blockClass), innerClass_(blockClass),
      extent_{first.exactX, first.exactX} {}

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
    extent_.take(run);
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

std::vector<double> WebTextBlock::spaceSpacings() const {
    std::vector<double> spacings(pieces_.size(), std::numeric_limits<double>::quiet_NaN());
    double position = 0;  // where the text has got to, spaces at their natural width
    std::vector<size_t> waiting;  // the spaces since the last glyph
    double waitingWidth = 0;
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& piece = pieces_[i];
        if (piece.kind == Piece::Space) {
            waiting.push_back(i);
            waitingWidth += piece.width;
        } else if (piece.kind == Piece::Glyph) {
            if (!waiting.empty()) {
                double extra = (piece.x - position - waitingWidth) / double(waiting.size());
                for (size_t space : waiting) spacings[space] = extra;
                position = piece.x;
            }
            waiting.clear();
            waitingWidth = 0;
            position += piece.width;
        }
    }
    return spacings;
}

std::string WebTextBlock::spacedText(double wordSpacing, double letterSpacing, const std::vector<double>& spacings,
                                     double& end) const {
    std::string text;
    double position = 0;  // where the browser puts the next piece, from the block's left
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& piece = pieces_[i];
        double own = spacings[i];
        if (piece.kind == Piece::Space && std::isfinite(own) && std::fabs(own) < MaxSpacing &&
            std::fabs(own - wordSpacing) > SpacingTolerance) {
            text += "<span style=\"word-spacing:" + pixelText(own) + "px\"> </span>";
            position += piece.width + own + letterSpacing;
            continue;
        }
        if (piece.kind == Piece::Glyph && std::fabs(piece.x - position) > GlyphTolerance &&
            std::fabs(piece.x - position) < MaxSpacing) {
            text += "<span style=\"margin-left:" + pixelText(piece.x - position) + "px\">" + piece.html + "</span>";
            position = piece.x;
        } else {
            text += piece.html;
        }
        if (piece.kind == Piece::Space) position += piece.width + wordSpacing + letterSpacing;
        if (piece.kind == Piece::Glyph) position += piece.width + letterSpacing * piece.characters;
    }
    end = position;
    return text;
}

double WebTextBlock::fillingLetterSpacing() const {
    int characters = 0, beforeLast = 0;
    double inkNatural = 0, running = 0;
    for (const Piece& piece : pieces_) {
        if (piece.kind == Piece::Glyph) {
            beforeLast = characters;
            inkNatural = running + piece.width;
        }
        running += piece.width;
        characters += piece.characters;
    }
    double rest = extent_.width() - inkNatural;
    if (beforeLast == 0 || std::fabs(rest / beforeLast) >= MaxSpacing) return 0;
    return roundedPixels(rest / beforeLast);
}

double WebTextBlock::lineBoxTop() const { return first_.exactY - webfont::AscentEm * firstEm_ - BaselineShift; }

bool WebTextBlock::endsWithSpace() const {
    for (auto piece = pieces_.rbegin(); piece != pieces_.rend(); ++piece)
        if (piece->kind != Piece::Markup) return piece->kind == Piece::Space;
    return false;
}

double WebTextBlock::appendSegment(std::string& out, double pen, double raise, bool spaceBefore) {
    switchClass(blockClass_);
    std::vector<double> spacings = spaceSpacings();
    std::vector<double> fitted;
    for (double spacing : spacings)
        if (std::isfinite(spacing) && std::fabs(spacing) < MaxSpacing) fitted.push_back(spacing);
    // No space inside the text: the letters take up the rest of its width.
    double wordSpacing = fitted.empty() ? 0 : roundedPixels(median(fitted));
    double letterSpacing = fitted.empty() ? fillingLetterSpacing() : 0;
    bool leadingSpace = spaceBefore && spaceBefore_;
    double spaceWidth = leadingSpace ? GlyphPlan::SpaceAdvance * firstEm_ / 1000 + wordSpacing + letterSpacing : 0;
    double margin = roundedPixels(-pen - spaceWidth);
    std::string style;
    if (pixelText(margin) != "0") style += "margin-left:" + pixelText(margin) + "px;";
    if (pixelText(raise) != "0") style += "vertical-align:" + pixelText(raise) + "px;";
    if (wordSpacing != 0) style += "word-spacing:" + pixelText(wordSpacing) + "px;";
    if (letterSpacing != 0) style += "letter-spacing:" + pixelText(letterSpacing) + "px;";
    if (!style.empty()) style.pop_back();
    out += "<span class=\"ft" + std::to_string(blockClass_) + "\"";
    if (!style.empty()) out += " style=\"" + style + "\"";
    out += '>';
    if (leadingSpace) out += ' ';
    double end = 0;
    out += spacedText(wordSpacing, letterSpacing, spacings, end);
    out += "</span>";
    return end;
}

}  // namespace folivex::html
