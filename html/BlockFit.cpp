#include "html/BlockFit.h"

#include "html/RunJoining.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>

namespace folivex::html {

namespace {

// Spacing beyond this many pixels per space or letter is no fit but a
// block the PDF spreads out; it is left at its natural width.
constexpr double MaxSpacing = 1000;
// A space whose word spacing differs from the block's by more than this
// many pixels gets its own. Half a pixel, as for glyphs: at 0.3 tracemonkey
// wrote twelve times the spans for no ink that differs.
constexpr double SpacingTolerance = 0.5;
// A glyph that would start more than this many pixels from where the PDF
// puts it is moved there.
constexpr double GlyphTolerance = 0.5;

bool isFit(double spacing) { return std::isfinite(spacing) && std::fabs(spacing) < MaxSpacing; }

// The next piece after `i` that is no markup.
std::optional<size_t> nextContent(const std::vector<TextPiece>& pieces, size_t i) {
    for (size_t j = i + 1; j < pieces.size(); ++j)
        if (pieces[j].kind != TextPiece::Markup) return j;
    return std::nullopt;
}

// The gap each character of glyph `i` leaves before the glyph that follows
// it directly; none when a space, nothing or an unusable gap follows.
std::optional<double> letterGap(const std::vector<TextPiece>& pieces, size_t i) {
    std::optional<size_t> next = nextContent(pieces, i);
    if (!next || pieces[*next].kind != TextPiece::Glyph) return std::nullopt;
    const TextPiece& glyph = pieces[i];
    double gap = (pieces[*next].x - glyph.x - glyph.width) / std::max(glyph.characters, 1);
    return isFit(gap) ? std::optional<double>(gap) : std::nullopt;
}

// The spacing most gaps need: the middle of the densest pixel-wide window
// of them, so a few kerned pairs do not pull the rest off.
double commonSpacing(std::vector<double> gaps, double window) {
    if (gaps.empty()) return 0;
    std::sort(gaps.begin(), gaps.end());
    size_t bestFirst = 0, bestCount = 0;
    for (size_t first = 0, last = 0; first < gaps.size(); ++first) {
        last = std::max(last, first);
        while (last + 1 < gaps.size() && gaps[last + 1] - gaps[first] <= window) ++last;
        if (last - first + 1 > bestCount) {
            bestFirst = first;
            bestCount = last - first + 1;
        }
    }
    return roundedPixels(gaps[bestFirst + bestCount / 2]);
}

double blockLetterSpacing(const std::vector<TextPiece>& pieces) {
    std::vector<double> gaps;
    gaps.reserve(pieces.size());  // one allocation a block, not one for each doubling
    for (size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].kind == TextPiece::Glyph)
            if (std::optional<double> gap = letterGap(pieces, i)) gaps.push_back(*gap);
    return commonSpacing(std::move(gaps), 2 * GlyphTolerance);
}

// The spaces from `first` to the next glyph: their count, natural width
// and that glyph.
struct SpaceRun {
    int count = 0;
    double width = 0;
    std::optional<size_t> glyphAfter;
};

SpaceRun spaceRunFrom(const std::vector<TextPiece>& pieces, size_t first) {
    SpaceRun run;
    for (size_t j = first; j < pieces.size(); ++j) {
        if (pieces[j].kind == TextPiece::Space) {
            ++run.count;
            run.width += pieces[j].width;
        } else if (pieces[j].kind == TextPiece::Glyph) {
            run.glyphAfter = j;
            break;
        }
    }
    return run;
}

// The word spacing each space of the run needs for the glyph after it to
// start where the PDF puts it, the text having got to `position`.
double neededWordSpacing(const std::vector<TextPiece>& pieces, const SpaceRun& run, double position,
                         double letterSpacing) {
    if (!run.glyphAfter) return NAN;
    return (pieces[*run.glyphAfter].x - position - run.width) / run.count - letterSpacing;
}

double blockWordSpacing(const std::vector<TextPiece>& pieces, double letterSpacing) {
    std::vector<double> needed;
    std::optional<double> afterGlyph;  // where the last glyph ends, as the PDF places it
    for (size_t i = 0; i < pieces.size(); ++i) {
        const TextPiece& piece = pieces[i];
        if (piece.kind == TextPiece::Glyph) {
            afterGlyph = piece.x + piece.width + letterSpacing * piece.characters;
        } else if (piece.kind == TextPiece::Space && afterGlyph) {
            double spacing = neededWordSpacing(pieces, spaceRunFrom(pieces, i), *afterGlyph, letterSpacing);
            if (isFit(spacing)) needed.push_back(spacing);
            afterGlyph.reset();  // one value for the spaces of a run
        }
    }
    if (needed.empty()) return 0;
    std::nth_element(needed.begin(), needed.begin() + needed.size() / 2, needed.end());
    return roundedPixels(needed[needed.size() / 2]);
}

// Opens a span that gives what it holds its own spacing or margin.
void openStyledSpan(std::string& out, std::string_view property, double pixels) {
    out += "<span style=\"";
    out += property;
    out += ':';
    appendPixelText(out, pixels);
    out += "px\">";
}

constexpr std::string_view SpanEnd = "</span>";

class BlockWriter {
public:
    BlockWriter(const std::vector<TextPiece>& pieces, const BlockSpacing& spacing, std::string& out)
        : pieces_(pieces), letterSpacing_(spacing.letterSpacing), wordSpacing_(spacing.wordSpacing), html_(out) {}

    void write() {
        for (size_t i = 0; i < pieces_.size(); ++i) {
            const TextPiece& piece = pieces_[i];
            if (piece.kind == TextPiece::Markup) html_ += piece.html;
            if (piece.kind == TextPiece::Space) writeSpace(i);
            if (piece.kind == TextPiece::Glyph) writeGlyph(i);
        }
    }
    double end() const { return position_; }

private:
    void writeSpace(size_t i) {
        const TextPiece& space = pieces_[i];
        if (!inSpaceRun_) runSpacing_ = neededWordSpacing(pieces_, spaceRunFrom(pieces_, i), position_, letterSpacing_);
        inSpaceRun_ = true;
        double own = runSpacing_;
        if (isFit(own) && std::fabs(own - wordSpacing_) > SpacingTolerance) {
            own = roundedPixels(own);
            openStyledSpan(html_, "word-spacing", own);
            html_ += space.html;
            html_ += SpanEnd;
        } else {
            own = wordSpacing_;
            html_ += space.html;
        }
        position_ += space.width + own + letterSpacing_;
    }

    void writeGlyph(size_t i) {
        inSpaceRun_ = false;
        const TextPiece& glyph = pieces_[i];
        // Only where no spacing could bring it there: the block's first
        // glyph after a class change, or one after a run of spaces.
        double off = glyph.x - position_;
        bool moved = std::fabs(off) > GlyphTolerance && std::fabs(off) < MaxSpacing;
        if (moved) position_ = glyph.x;
        int characters = std::max(glyph.characters, 1);
        double spacing = letterSpacing_;
        bool ownSpacing = false;
        if (letterGap(pieces_, i)) {
            double ownGap = (pieces_[*nextContent(pieces_, i)].x - position_ - glyph.width) / characters;
            if (std::fabs(ownGap - letterSpacing_) * characters > GlyphTolerance && isFit(ownGap)) {
                spacing = roundedPixels(ownGap);
                ownSpacing = true;
            }
        }
        // The letter spacing's span holds the margin's.
        if (ownSpacing) openStyledSpan(html_, "letter-spacing", spacing);
        if (moved) openStyledSpan(html_, "margin-left", off);
        html_ += glyph.html;
        if (moved) html_ += SpanEnd;
        if (ownSpacing) html_ += SpanEnd;
        position_ += glyph.width + spacing * characters;
    }

    const std::vector<TextPiece>& pieces_;
    double letterSpacing_;
    double wordSpacing_;
    double position_ = 0;  // where the browser puts the next piece, from the block's left
    bool inSpaceRun_ = false;
    double runSpacing_ = 0;  // the word spacing of the spaces being written
    std::string& html_;
};

}  // namespace

BlockSpacing blockSpacingOf(const std::vector<TextPiece>& pieces) {
    BlockSpacing spacing;
    spacing.letterSpacing = blockLetterSpacing(pieces);
    spacing.wordSpacing = blockWordSpacing(pieces, spacing.letterSpacing);
    return spacing;
}

double appendFittedPieces(std::string& out, const std::vector<TextPiece>& pieces, const BlockSpacing& spacing) {
    BlockWriter writer(pieces, spacing, out);
    writer.write();
    return writer.end();
}

FittedBlock fitBlock(const std::vector<TextPiece>& pieces) {
    BlockSpacing spacing = blockSpacingOf(pieces);
    FittedBlock fitted;
    fitted.letterSpacing = spacing.letterSpacing;
    fitted.wordSpacing = spacing.wordSpacing;
    fitted.end = appendFittedPieces(fitted.html, pieces, spacing);
    return fitted;
}

}  // namespace folivex::html
