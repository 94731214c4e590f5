#include "html/WebTextLine.h"

#include "html/RunJoining.h"

#include <algorithm>

namespace folivex::html {

void WebTextLine::write(std::string& out, int64_t top) {
    if (blocks_.empty()) return;
    const WebTextBlock& first = blocks_.front();
    // The line box reaches as high as its highest block: the line starts
    // there, and the first block's baseline lies where the PDF puts it.
    double lineTop = first.lineBoxTop();
    for (const WebTextBlock& block : blocks_) lineTop = std::min(lineTop, block.lineBoxTop());
    out += "<div style=\"position:absolute;top:";
    appendPixelText(out, double(top) + lineTop);
    out += "px;left:";
    appendPixelText(out, first.left());
    out += "px;font-size:0\"><nobr>";
    double pen = 0;  // where the text has got to, from the line's left
    bool endsWithSpace = false;
    for (WebTextBlock& block : blocks_) {
        double offset = block.left() - first.left();
        bool spaceBefore = &block != &first && !endsWithSpace;
        pen = offset + block.appendSegment(out, pen - offset, first.baseline() - block.baseline(), spaceBefore);
        endsWithSpace = block.endsWithSpace();
    }
    out += "<br></nobr></div>\n";
    blocks_.clear();
}

}  // namespace folivex::html
