#include "html/PageTextPass.h"

#include "html/HtmlEscape.h"
#include "html/RunJoining.h"
#include "html/RunText.h"
#include "html/WebTextBlock.h"
#include "html/WebTextLine.h"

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

void appendRun(std::string& out, const TextRun& run, PreviousRun& previous) {
    if (isDuplicate(run, previous)) return;
    bool space = spaceDue(run, previous);
    previous.take(run);
    if (space) out += ' ';
    appendEscapedText(out, runTextBytes(run));
}

// The horizontal text run at `index`, or null for anything else.
const TextRun* horizontalRunAt(const TextRunList& page, size_t index) {
    if (index >= page.size()) return nullptr;
    const TextRun* run = page[index];
    return run && run->orientation == 0 ? run : nullptr;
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
        std::snprintf(tag, sizeof tag,
                      "<div style=\"position:absolute;top:%lldpx;left:%dpx\"><nobr><span class=\"ft%d\"",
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
// the larger size or more (a superscript and the text after it share their
// line), or back to the left of where this block ends.
bool endsLine(const TextRun& last, const TextRun* next) {
    if (!next) return true;
    int64_t halfSize = std::max<int64_t>(1, std::max(last.size, next->size) / 2);
    if (std::llabs(int64_t(next->y) - last.y) >= halfSize) return true;
    return next->exactX < last.exactX;
}

}  // namespace

bool continuesBlock(const TextRun& run, const TextRun& next) {
    if (next.orientation != 0) return false;
    int64_t step = int64_t(next.x) - run.x;
    // Glyphs narrower than a pixel can start on the same whole pixel; such
    // a glyph goes on when the PDF moves on by half its advance or more.
    bool tinyStep =
        step == 0 && run.exactAdvance > 0 && run.exactAdvance < 1 && next.exactX - run.exactX >= 0.5 * run.exactAdvance;
    if ((step < 1 && !tinyStep) || step > 50) return false;
    if (next.size != run.size || next.faceName != run.faceName || next.color != run.color) return false;
    // The browser would close a wide gap up to one space.
    if (next.exactX - exactEnd(run) > WideGap * double(run.size)) return false;
    return std::llabs(blockTop(next) - blockTop(run)) < int64_t(run.size);
}

int appendTextBlocks(std::string& out, const engine::PageContent& page, const FontClassTable& classes, int64_t top,
                     const PageGlyphs* glyphs) {
    return appendTextBlocks(out, runListOf(page), classes, top, glyphs);
}

int appendTextBlocks(std::string& out, const TextRunList& page, const FontClassTable& classes, int64_t top,
                     const PageGlyphs* glyphs, const std::vector<int>* runClasses) {
    static const WebRun SubstituteFace;
    auto webAt = [&](size_t index) -> const WebRun& {
        return glyphs && index < glyphs->size() ? (*glyphs)[index] : SubstituteFace;
    };
    auto classAt = [&](size_t index) {
        if (runClasses && index < runClasses->size()) return (*runClasses)[index];
        return classes.classNumberOf(*page[index], &webAt(index));
    };
    // A block is either in the document's own fonts or in substitute faces:
    // only the former have widths the writer knows.
    auto continues = [&](const TextRun& run, size_t index, const TextRun& next) {
        return continuesBlock(run, next) && (webAt(index).font >= 0) == (webAt(index + 1).font >= 0);
    };
    PreviousRun previous;
    WebTextLine line;
    int fitted = 0;
    for (size_t i = 0; i < page.size(); ++i) {
        const TextRun* run = horizontalRunAt(page, i);
        if (!run) continue;
        // White space that opens a block would be dropped by the browser, and
        // a glyph drawn twice is not written again: the block starts at the
        // first run that shows.
        bool droppedSpace = false;
        while (isCollapsibleSpace(*run) || isDuplicate(*run, previous)) {
            const TextRun* next = horizontalRunAt(page, i + 1);
            if (!next || !continues(*run, i, *next)) break;
            droppedSpace = droppedSpace || isCollapsibleSpace(*run);
            std::string dropped;
            appendRun(dropped, *run, previous);
            ++i;
            run = next;
        }
        if (webAt(i).font >= 0) {
            WebTextBlock block(*run, webAt(i), classAt(i));
            // Inside a line the space stays: it parts the words for find and copy.
            if (droppedSpace) block.noteSpaceBefore();
            block.add(*run, webAt(i), classAt(i), previous);
            while (const TextRun* next = horizontalRunAt(page, i + 1)) {
                if (!continues(*run, i, *next)) break;
                ++i;
                run = next;
                block.add(*run, webAt(i), classAt(i), previous);
            }
            line.add(std::move(block));
            // A line ends where the text goes on elsewhere, or in a substitute face.
            if (endsLine(*run, horizontalRunAt(page, i + 1)) || webAt(i + 1).font < 0) line.write(out, top);
            continue;
        }
        int blockClass = classAt(i);
        BlockText block(*run, blockClass);
        block.add(*run, blockClass, previous);
        while (const TextRun* next = horizontalRunAt(page, i + 1)) {
            if (!continues(*run, i, *next)) break;
            ++i;
            run = next;
            block.add(*run, classAt(i), previous);
        }
        if (block.write(out, top, endsLine(*run, horizontalRunAt(page, i + 1)))) ++fitted;
    }
    return fitted;
}

}  // namespace folivex::html
