#include "html/WebTextBlock.h"

#include "html/HtmlEscape.h"
#include "html/WebFontNames.h"
#include "platform/Utf8.h"
#include "webfont/WebFont.h"

#include <cmath>

namespace folivex::html {

namespace {

// Spacing beyond this many pixels per space or letter is no fit but a
// block the PDF spreads out; it is left at its natural width.
constexpr double MaxSpacing = 1000;

void appendEscapedPoints(std::string& out, std::u32string_view points) {
    std::string bytes;
    for (char32_t point : points) platform::appendUtf8(bytes, point);
    appendEscapedText(out, bytes);
}

}  // namespace

WebTextBlock::WebTextBlock(const engine::TextRun& first, const WebRun& web, int blockClass)
    : first_(first), firstEm_(web.emPixels), blockClass_(blockClass), innerClass_(blockClass),
      extent_{first.exactX, first.exactX} {}

void WebTextBlock::switchClass(int runClass) {
    if (runClass == innerClass_) return;
    if (innerClass_ != blockClass_) text_ += "</span>";
    innerClass_ = blockClass_;
    if (runClass != blockClass_) {
        text_ += "<span class=\"ft" + std::to_string(runClass) + "\">";
        innerClass_ = runClass;
    }
}

void WebTextBlock::addSpace(double emPixels) {
    text_ += ' ';
    natural_ += GlyphPlan::SpaceAdvance * emPixels / 1000;
    ++spaces_;
    ++characters_;
}

void WebTextBlock::addGlyph(const GlyphPlacement& glyph, int32_t font, double emPixels) {
    charactersBeforeInk_ = characters_;
    std::string closing;
    if (glyph.face > 0) {
        text_ += "<span class=\"" + webFontFamily(font, glyph.face) + "\">";
        closing += "</span>";
    }
    if (glyph.privateUse) {
        text_ += std::string("<span class=\"") + UnselectableClass + "\">";
        closing += "</span>";
    }
    appendEscapedPoints(text_, std::u32string_view(&glyph.codePoint, 1));
    text_ += closing;
    if (!glyph.blanks.empty()) {
        text_ += std::string("<span class=\"") + BlankFontFamily + "\">";
        appendEscapedPoints(text_, glyph.blanks);
        text_ += "</span>";
    }
    natural_ += glyph.advance * emPixels / 1000;
    characters_ += 1 + int(glyph.blanks.size());
    inkNatural_ = natural_;
    inkSpaces_ = spaces_;
}

void WebTextBlock::add(const engine::TextRun& run, const WebRun& web, int runClass, PreviousRun& previous) {
    if (isDuplicate(run, previous)) return;
    bool space = spaceDue(run, previous);
    previous = PreviousRun{run.x, run.y, run.exactX, run.exactAdvance, run.size, run.text};
    extent_.take(run);
    switchClass(runClass);
    if (space) addSpace(web.emPixels);
    if (web.glyph) {
        addGlyph(*web.glyph, web.font, web.emPixels);
    } else {
        addSpace(web.emPixels);
    }
}

void WebTextBlock::write(std::string& out, int64_t top) {
    switchClass(blockClass_);
    double blockTop = double(top) + first_.exactY - webfont::AscentEm * firstEm_;
    // The block's own font size is none: only its span's font sets the line.
    out += "<div style=\"position:absolute;top:" + pixelText(blockTop) + "px;left:" + pixelText(first_.exactX) +
           "px;font-size:0";
    double rest = extent_.width() - inkNatural_;
    if (inkSpaces_ > 0 && std::fabs(rest / inkSpaces_) < MaxSpacing) {
        out += ";word-spacing:" + pixelText(rest / inkSpaces_) + "px";
    } else if (inkSpaces_ == 0 && charactersBeforeInk_ > 0 && std::fabs(rest / charactersBeforeInk_) < MaxSpacing) {
        out += ";letter-spacing:" + pixelText(rest / charactersBeforeInk_) + "px";
    }
    out += "\"><nobr><span class=\"ft" + std::to_string(blockClass_) + "\">";
    out += text_;
    out += "</span></nobr></div>\n";
}

}  // namespace folivex::html
