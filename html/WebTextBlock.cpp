/*
 * Builds one text block in two phases. add() takes the runs in order, drops duplicates and turns
 * the rest into a list of pieces: glyphs, spaces and the markup that switches the style class.
 * Nothing reaches the output until appendSegment(), because the letter and word spacing come from
 * the whole list and must stand in the opening tag. Glyph positions and the pen are measured from
 * the block's first run, which is held by reference and has to outlive the block.
 */
#include "html/WebTextBlock.h"

#include "html/HtmlEscape.h"
#include "html/WebFontNames.h"
#include "platform/Utf8.h"
#include "webfont/WebFont.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <cmath>

namespace folivex::html {

namespace {

// The PDF library's rasteriser puts a baseline through the middle of its
// pixel row, the browser on the row's lower edge: half a pixel up lays the
// browser's glyphs on the PDF's (measured against the rasteriser's pages).
constexpr double BaselineShift = 0.5;

// Most blocks are a few words long: room for them before the first growth.
constexpr size_t InitialPieces = 64;

// Several points at once, a space, non-ASCII and the characters that markup reserves miss the
// short cut and go through UTF-8 encoding and escaping.
void appendEscapedPoints(std::string& out, std::u32string_view points) {
    // Most glyphs are one plain ASCII letter.
    if (points.size() == 1 && points[0] > U' ' && points[0] < 0x7F && points[0] != U'"' && points[0] != U'&' &&
        points[0] != U'<' && points[0] != U'>') {
        out += char(points[0]);
        return;
    }
    std::string bytes;
    for (char32_t point : points) platform::appendUtf8(bytes, point);
    appendEscapedText(out, bytes);
}

void appendNumber(std::string& out, int number) {
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

}  // namespace

WebTextBlock::WebTextBlock(const engine::TextRun& first, const WebRun& web, int blockClass)
    : first_(first), firstEm_(web.emPixels), blockClass_(blockClass), innerClass_(blockClass) {
    pieces_.reserve(InitialPieces);
}

// At most one inner span is open at a time; innerClass_ equal to blockClass_ means none is. In a
// block of class 3, a run of class 5 opens a span, a following run of class 7 closes it and opens
// another within one piece, and a return to class 3 only closes.
void WebTextBlock::switchClass(int runClass) {
    if (runClass == innerClass_) return;
    std::string markup;
    if (innerClass_ != blockClass_) markup += "</span>";
    innerClass_ = blockClass_;
    if (runClass != blockClass_) {
        markup += "<span class=\"ft";
        appendNumber(markup, runClass);
        markup += "\">";
        innerClass_ = runClass;
    }
    pieces_.push_back({Piece::Markup, std::move(markup)});
}

void WebTextBlock::addSpace(double emPixels) {
    pieces_.push_back({Piece::Space, " ", GlyphPlan::SpaceAdvance * emPixels / 1000, 0, 1});
}

void WebTextBlock::addGlyph(const GlyphPlacement& glyph, int32_t font, double emPixels, double x) {
    // Advances are in thousandths of an em: 500 at 12 pixels makes 6. The last value counts the
    // code points written, so a glyph with two blanks counts 3.
    Piece& piece =
        pieces_.emplace_back(Piece{Piece::Glyph, {}, glyph.advance * emPixels / 1000, x, 1 + int(glyph.blanks.size())});
    std::string& html = piece.html;
    int spans = 0;
    if (glyph.face > 0) {
        html += "<span class=\"";
        appendWebFontFamily(html, font, glyph.face);
        html += "\">";
        ++spans;
    }
    if (glyph.privateUse) {
        html += "<span class=\"";
        html += UnselectableClass;
        html += "\">";
        ++spans;
    }
    appendEscapedPoints(html, std::u32string_view(&glyph.codePoint, 1));
    for (; spans > 0; --spans) html += "</span>";
    // The glyph's own spans are closed by now, so the blanks stay out of the unselectable class.
    if (!glyph.blanks.empty()) {
        html += "<span class=\"";
        html += BlankFontFamily;
        html += "\">";
        appendEscapedPoints(html, glyph.blanks);
        html += "</span>";
    }
}

void WebTextBlock::add(const engine::TextRun& run, const WebRun& web, int runClass, PreviousRun& previous) {
    // Returns before take(), so `previous` still describes the last run kept.
    if (isDuplicate(run, previous)) return;
    // Has to be asked before take() overwrites the previous run with this one.
    bool space = spaceDue(run, previous);
    previous.take(run);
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

// Only the first run's em counts: a larger run added later does not raise the top.
double WebTextBlock::lineBoxTop() const { return first_.exactY - webfont::AscentEm * firstEm_ - BaselineShift; }

// Looks past trailing markup, so a class switch after a space does not hide it.
bool WebTextBlock::endsWithSpace() const {
    for (auto piece = pieces_.rbegin(); piece != pieces_.rend(); ++piece)
        if (piece->kind != Piece::Markup) return piece->kind == Piece::Space;
    return false;
}

double WebTextBlock::appendSegment(std::string& out, double pen, double raise, bool spaceBefore) {
    // Closes an inner span still open; without this the block's own end tag would close that one
    // instead.
    switchClass(blockClass_);
    BlockSpacing spacing = blockSpacingOf(pieces_);
    bool leadingSpace = spaceBefore && spaceBefore_;
    // The block's spacing applies to the leading space too, so it is part of that space's width.
    double spaceWidth =
        leadingSpace ? GlyphPlan::SpaceAdvance * firstEm_ / 1000 + spacing.wordSpacing + spacing.letterSpacing : 0;
    // With the pen at -8 and a leading space 3 wide the margin is 5, and -8 + 5 + 3 puts the first
    // glyph at 0. Text that already runs past the block's left gives a negative margin.
    double margin = roundedPixels(-pen - spaceWidth);
    out += "<span class=\"ft";
    appendNumber(out, blockClass_);
    out += '"';
    // Each declaration only when it is not zero, all in one style.
    bool styled = false;
    auto declare = [&](std::string_view property, double pixels) {
        out += styled ? ";" : " style=\"";
        styled = true;
        out += property;
        out += ':';
        appendPixelText(out, pixels);
        out += "px";
    };
    if (!writtenAsZero(margin)) declare("margin-left", margin);
    if (!writtenAsZero(raise)) declare("vertical-align", raise);
    if (spacing.wordSpacing != 0) declare("word-spacing", spacing.wordSpacing);
    if (spacing.letterSpacing != 0) declare("letter-spacing", spacing.letterSpacing);
    if (styled) out += '"';
    out += '>';
    if (leadingSpace) out += ' ';
    double end = appendFittedPieces(out, pieces_, spacing);
    out += "</span>";
    return end;
}

}  // namespace folivex::html
