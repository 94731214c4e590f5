#include "html/PageTextPass.h"

#include "html/HtmlEscape.h"
#include "html/RunText.h"

#include <cstdio>
#include <cstdlib>
#include <variant>

namespace folivex::html {

namespace {

using engine::TextRun;

int64_t blockTop(const TextRun& run) { return int64_t(run.y) - run.size + 2; }

// The last run written on this page; starts cleared (all zero, no text).
struct PreviousRun {
    int32_t x = 0;
    int32_t y = 0;
    int32_t advance = 0;
    int32_t size = 0;
    std::u16string text;
};

bool isDuplicate(const TextRun& run, const PreviousRun& previous) {
    return run.x == previous.x && run.y == previous.y && run.text == previous.text;
}

bool spaceDue(const TextRun& run, const PreviousRun& previous) {
    if (previous.size == 0) return false;
    int64_t gap = int64_t(run.x) - previous.advance - previous.x;
    return double(gap) > 0.15 * double(previous.size);
}

void appendRun(std::string& out, const TextRun& run, PreviousRun& previous) {
    if (isDuplicate(run, previous)) return;
    bool space = spaceDue(run, previous);
    previous = PreviousRun{run.x, run.y, run.advance, run.size, run.text};
    if (space) out += ' ';
    appendEscapedText(out, runTextBytes(run));
}

// The horizontal text run at `index`, or null for anything else.
const TextRun* horizontalRunAt(const engine::PageContent& page, size_t index) {
    if (index >= page.elements.size()) return nullptr;
    const auto* run = std::get_if<TextRun>(&page.elements[index]);
    return run && run->orientation == 0 ? run : nullptr;
}

void openBlock(std::string& out, const TextRun& run, int classNumber, int64_t top) {
    char tag[160];
    std::snprintf(tag, sizeof tag, "<div style=\"position:absolute;top:%lld;left:%d\"><nobr><span class=\"ft%d\">",
                  static_cast<long long>(top + blockTop(run)), int(run.x), classNumber);
    out += tag;
}

}  // namespace

bool continuesBlock(const TextRun& run, const TextRun& next) {
    if (next.orientation != 0) return false;
    int64_t step = int64_t(next.x) - run.x;
    if (step < 1 || step > 50) return false;
    if (next.size != run.size || next.faceName != run.faceName || next.color != run.color) return false;
    return std::llabs(blockTop(next) - blockTop(run)) < int64_t(run.size);
}

void appendTextBlocks(std::string& out, const engine::PageContent& page, const FontClassTable& classes, int64_t top) {
    PreviousRun previous;
    for (size_t i = 0; i < page.elements.size(); ++i) {
        const TextRun* run = horizontalRunAt(page, i);
        if (!run) continue;
        openBlock(out, *run, classes.classNumberOf(*run), top);
        appendRun(out, *run, previous);
        while (const TextRun* next = horizontalRunAt(page, i + 1)) {
            if (!continuesBlock(*run, *next)) break;
            ++i;
            run = next;
            appendRun(out, *run, previous);
        }
        out += "</span></nobr></div>\n";
    }
}

}  // namespace folivex::html
