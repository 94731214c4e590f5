#include "html/PageTextPass.h"

#include "html/HtmlEscape.h"
#include "html/RunText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <variant>

namespace folivex::html {

namespace {

using engine::TextRun;

int64_t blockTop(const TextRun& run) { return int64_t(run.y) - run.size + 2; }

// A gap between runs wider than this many times the size is no word space
// but a jump to a column or tab stop (stretched word spaces of justified
// text stay below it).
constexpr double WideGap = 0.5;

// The last run written on this page; starts cleared (all zero, no text).
struct PreviousRun {
    int32_t x = 0;
    int32_t y = 0;
    double exactX = 0;
    double exactAdvance = 0;
    int32_t size = 0;
    std::u16string text;
};

// Where the PDF puts the end of a run's glyph.
double exactEnd(const TextRun& run) { return run.exactX + std::max(run.exactAdvance, 0.0); }

bool isDuplicate(const TextRun& run, const PreviousRun& previous) {
    return run.x == previous.x && run.y == previous.y && run.text == previous.text;
}

// Decided from the positions and advances the PDF gives, not from whole
// pixels: at a few pixels per glyph one pixel of rounding would already
// look like a word space.
bool spaceDue(const TextRun& run, const PreviousRun& previous) {
    if (previous.size == 0) return false;
    double gap = run.exactX - previous.exactAdvance - previous.exactX;
    return gap > 0.15 * double(previous.size);
}

void appendRun(std::string& out, const TextRun& run, PreviousRun& previous) {
    if (isDuplicate(run, previous)) return;
    bool space = spaceDue(run, previous);
    previous = PreviousRun{run.x, run.y, run.exactX, run.exactAdvance, run.size, run.text};
    if (space) out += ' ';
    appendEscapedText(out, runTextBytes(run));
}

// The horizontal text run at `index`, or null for anything else.
const TextRun* horizontalRunAt(const engine::PageContent& page, size_t index) {
    if (index >= page.elements.size()) return nullptr;
    const auto* run = std::get_if<TextRun>(&page.elements[index]);
    return run && run->orientation == 0 ? run : nullptr;
}

// White space that a browser drops at the end of a line.
bool isCollapsibleSpace(const TextRun& run) {
    for (char16_t unit : run.text) {
        if (unit != u' ' && unit != u'\t' && unit != u'\n' && unit != u'\r' && unit != u'\f') return false;
    }
    return true;
}

// The width the PDF gives the block's visible text: from its first run to
// the far end of the furthest run that is not white space.
struct BlockExtent {
    double left = 0;
    double right = 0;
    void take(const TextRun& run) {
        if (!isCollapsibleSpace(run)) right = std::max(right, exactEnd(run));
    }
    double width() const { return right - left; }
};

// Pixels with at most two decimals and no trailing zeros.
std::string pixelText(double pixels) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", pixels);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

// One text block as it is written: its runs' text, each run whose weight
// or slant differ from the block's class in an inner span of its own class,
// and the extent of its visible text.
class BlockText {
public:
    BlockText(const TextRun& first, int blockClass)
        : first_(first), blockClass_(blockClass), innerClass_(blockClass), extent_{first.exactX, first.exactX} {}

    void add(const TextRun& run, int runClass, PreviousRun& previous) {
        std::string piece;
        appendRun(piece, run, previous);
        if (piece.empty()) return;  // drawn twice
        extent_.take(run);
        if (runClass != innerClass_) {
            closeInnerSpan();
            if (runClass != blockClass_) {
                text_ += "<span class=\"ft" + std::to_string(runClass) + "\">";
                innerClass_ = runClass;
            }
        }
        text_ += piece;
    }

    // Answers whether the block carries the width of its text. A block that
    // ends its line ends with a line break, so that copied text keeps its
    // lines apart (the break adds no height: the block's own size is 0).
    bool write(std::string& out, int64_t top, bool endsLine) {
        closeInnerSpan();
        char tag[160];
        std::snprintf(tag, sizeof tag, "<div style=\"position:absolute;top:%lldpx;left:%dpx\"><nobr><span class=\"ft%d\"",
                      static_cast<long long>(top + blockTop(first_)), int(first_.x), blockClass_);
        out += tag;
        // Widths under a hundredth of a pixel are none.
        bool fitted = extent_.width() >= 0.01 && extent_.width() < 1e7;
        if (fitted) out += " data-w=\"" + pixelText(extent_.width()) + "\"";
        out += '>';
        out += text_;
        out += endsLine ? "</span><br></nobr></div>\n" : "</span></nobr></div>\n";
        return fitted;
    }

private:
    void closeInnerSpan() {
        if (innerClass_ == blockClass_) return;
        text_ += "</span>";
        innerClass_ = blockClass_;
    }

    const TextRun& first_;
    int blockClass_;
    int innerClass_;
    BlockExtent extent_;
    std::string text_;
};

// The next block starts on another line: below or above this one by half
// a size or more, or back to the left of where this block ends.
bool endsLine(const TextRun& last, const TextRun* next) {
    if (!next) return true;
    int64_t halfSize = std::max<int64_t>(1, last.size / 2);
    if (std::llabs(int64_t(next->y) - last.y) >= halfSize) return true;
    return next->exactX < last.exactX;
}

}  // namespace

bool continuesBlock(const TextRun& run, const TextRun& next) {
    if (next.orientation != 0) return false;
    int64_t step = int64_t(next.x) - run.x;
    if (step < 1 || step > 50) return false;
    if (next.size != run.size || next.faceName != run.faceName || next.color != run.color) return false;
    // The browser would close a wide gap up to one space.
    if (next.exactX - exactEnd(run) > WideGap * double(run.size)) return false;
    return std::llabs(blockTop(next) - blockTop(run)) < int64_t(run.size);
}

int appendTextBlocks(std::string& out, const engine::PageContent& page, const FontClassTable& classes, int64_t top) {
    PreviousRun previous;
    int fitted = 0;
    for (size_t i = 0; i < page.elements.size(); ++i) {
        const TextRun* run = horizontalRunAt(page, i);
        if (!run) continue;
        // White space that opens a block would be dropped by the browser, and
        // a glyph drawn twice is not written again: the block starts at the
        // first run that shows.
        while (isCollapsibleSpace(*run) || isDuplicate(*run, previous)) {
            const TextRun* next = horizontalRunAt(page, i + 1);
            if (!next || !continuesBlock(*run, *next)) break;
            std::string dropped;
            appendRun(dropped, *run, previous);
            ++i;
            run = next;
        }
        int blockClass = classes.classNumberOf(*run);
        BlockText block(*run, blockClass);
        block.add(*run, blockClass, previous);
        while (const TextRun* next = horizontalRunAt(page, i + 1)) {
            if (!continuesBlock(*run, *next)) break;
            ++i;
            run = next;
            block.add(*run, classes.classNumberOf(*run), previous);
        }
        if (block.write(out, top, endsLine(*run, horizontalRunAt(page, i + 1)))) ++fitted;
    }
    return fitted;
}

}  // namespace folivex::html
