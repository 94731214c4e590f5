#include "html/FontClassTable.h"

#include "html/HtmlEscape.h"

#include <cstdio>

namespace folivex::html {

FontClass FontClass::of(const engine::TextRun& run) {
    return FontClass{run.size, run.faceName, run.color, run.italic, run.bold};
}

bool FontClass::matches(const engine::TextRun& run) const {
    return size == run.size && faceName == run.faceName && color == run.color && italic == run.italic &&
           bold == run.bold;
}

void FontClassTable::beginPage(ClassScope scope) {
    if (scope == ClassScope::PerPage) entries_.clear();
}

void FontClassTable::addStylesOf(const engine::PageContent& page) {
    for (const auto& element : page.elements) {
        if (!element || element->kind != engine::ElementKind::Text || !element->text) continue;
        const engine::TextRun& run = *element->text;
        if (run.orientation != 0) continue;
        if (classNumberOf(run) < 0) entries_.push_back(FontClass::of(run));
    }
}

int FontClassTable::classNumberOf(const engine::TextRun& run) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].matches(run)) return int(i);
    return -1;
}

void FontClassTable::appendRules(std::string& out) const {
    for (size_t n = 0; n < entries_.size(); ++n) {
        const FontClass& entry = entries_[n];
        char head[160];
        std::snprintf(head, sizeof head, ".ft%zu{font-style:%s;font-weight:%s;font-size:%dpx;font-family:", n,
                      entry.italic ? "italic" : "normal", entry.bold ? "bold" : "normal", int(entry.size));
        out += head;
        appendCssFaceName(out, entry.faceName);
        char tail[32];
        std::snprintf(tail, sizeof tail, ";color:#%02x%02x%02x;}\n", unsigned(engine::redOf(entry.color)),
                      unsigned(engine::greenOf(entry.color)), unsigned(engine::blueOf(entry.color)));
        out += tail;
    }
}

}  // namespace folivex::html
