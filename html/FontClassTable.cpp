#include "html/FontClassTable.h"

#include "platform/ColorText.h"
#include "html/HtmlEscape.h"
#include "html/WebFontNames.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string_view>
#include <variant>

namespace folivex::html {

namespace {

bool inWebFont(const WebRun* web) { return web && web->font >= 0; }

}  // namespace

FontClass FontClass::of(const engine::TextRun& run, const WebRun* web) {
    if (inWebFont(web))
        return FontClass{
            run.size,    run.faceName, run.color, false, false, web->font, html::emHundredths(web->emPixels),
            run.generic, run.hidden};
    return FontClass{run.size, run.faceName, run.color, run.italic, run.bold, -1, 0, run.generic, run.hidden};
}

bool FontClass::matches(const engine::TextRun& run, const WebRun* web) const {
    if (inWebFont(web))
        return webFont == web->font && emHundredths == html::emHundredths(web->emPixels) && size == run.size &&
               faceName == run.faceName && color == run.color && hidden == run.hidden;
    return webFont < 0 && size == run.size && faceName == run.faceName && color == run.color && italic == run.italic &&
           bold == run.bold && hidden == run.hidden;
}

void FontClassTable::beginPage(ClassScope scope) {
    if (scope != ClassScope::PerPage) return;
    entries_.clear();
    byHash_.clear();
    lastFound_ = -1;
}

size_t FontClassTable::styleHash(const engine::TextRun& run, const WebRun* web) {
    size_t hash = std::hash<std::string_view>()(run.faceName);
    auto mix = [&hash](uint64_t value) { hash = (hash ^ value) * 0x100000001B3ull; };
    mix(uint64_t(uint32_t(run.size)) << 32 | run.color);
    mix(run.hidden);
    if (inWebFont(web)) {
        mix(uint64_t(uint32_t(web->font)) << 32 | uint32_t(html::emHundredths(web->emPixels)));
    } else {
        mix(uint64_t(1) << 40 | uint64_t(run.italic) << 1 | uint64_t(run.bold));
    }
    return hash;
}

void FontClassTable::addStylesOf(const engine::PageContent& page, const PageGlyphs* glyphs) {
    addStylesOf(runListOf(page), glyphs);
}

std::vector<int> FontClassTable::addStylesOf(const TextRunList& runs, const PageGlyphs* glyphs) {
    std::vector<int> classes(runs.size(), -1);
    for (size_t i = 0; i < runs.size(); ++i) {
        const engine::TextRun* run = runs[i];
        if (!run || run->orientation != 0) continue;
        const WebRun* web = glyphs && i < glyphs->size() ? &(*glyphs)[i] : nullptr;
        classes[i] = classNumberOf(*run, web);
        if (classes[i] >= 0) continue;
        classes[i] = int(entries_.size());
        byHash_.emplace(styleHash(*run, web), classes[i]);
        entries_.push_back(FontClass::of(*run, web));
    }
    return classes;
}

int FontClassTable::classNumberOf(const engine::TextRun& run, const WebRun* web) const {
    if (lastFound_ >= 0 && entries_[size_t(lastFound_)].matches(run, web)) return lastFound_;
    int first = -1;
    auto [begin, end] = byHash_.equal_range(styleHash(run, web));
    for (auto candidate = begin; candidate != end; ++candidate) {
        if ((first < 0 || candidate->second < first) && entries_[size_t(candidate->second)].matches(run, web))
            first = candidate->second;
    }
    if (first >= 0) lastFound_ = first;
    return first;
}

namespace {

// The captured size is the glyph height cut to whole pixels, on average half
// a pixel short of the em the PDF sets; over a line of text that adds up to
// a visible drift to the left, so the rule asks for the middle of that pixel.
//
// A text block's top lies size - 2 above the run's baseline. With an
// explicit line height L the browser puts the baseline L / 2 + (ascent -
// descent) / 2 below the top of the line, whatever the face's line gap;
// ascent - descent is close to 0.68 em for the common text faces (and
// their stand-ins), so L = 2 (size - 2) - 0.68 (size + 0.5) puts the
// baseline back on the run's own. Whole numbers only: the rule must not
// depend on the locale's decimal point.
void appendSizeDeclarations(std::string& out, int32_t size) {
    const int64_t lineHundredths = std::max<int64_t>(0, 132 * int64_t(size) - 434);
    char declarations[96];
    std::snprintf(declarations, sizeof declarations, "font-size:%d.5px;line-height:%lld.%02lldpx;", int(size),
                  static_cast<long long>(lineHundredths / 100), static_cast<long long>(lineHundredths % 100));
    out += declarations;
}

// The class's colour and the rule's end; hidden text is transparent, in
// the document's fonts as in the mapped faces.
void appendColorDeclaration(std::string& out, const FontClass& entry) {
    if (entry.hidden) {
        out += ";color:transparent;}\n";
    } else {
        out += ";color:#" + platform::hexColor(platform::rgbOfColourWord(entry.color), platform::HexDigits::Lower) +
               ";}\n";
    }
}

// A class in the document's own font: its weight and slant are the
// glyphs' (the browser must not add its own), its size the exact em, and
// with line-height 1 the block's top lies the font's ascent above the
// baseline.
void appendWebFontRule(std::string& out, size_t n, const FontClass& entry) {
    char head[160];
    std::snprintf(head, sizeof head,
                  ".ft%zu{font-style:normal;font-weight:normal;font-size:%d.%02dpx;line-height:1;font-family:%s,", n,
                  int(entry.emHundredths / 100), int(entry.emHundredths % 100),
                  webFontFamily(entry.webFont, 0).c_str());
    out += head;
    appendCssFaceName(out, entry.faceName);
    out += std::string(",") + genericFamilyName(entry.generic);
    appendColorDeclaration(out, entry);
}

}  // namespace

void FontClassTable::appendRules(std::string& out, bool genericFamilies) const {
    for (size_t n = 0; n < entries_.size(); ++n) {
        const FontClass& entry = entries_[n];
        if (entry.webFont >= 0) {
            appendWebFontRule(out, n, entry);
            continue;
        }
        char head[96];
        std::snprintf(head, sizeof head, ".ft%zu{font-style:%s;font-weight:%s;", n, entry.italic ? "italic" : "normal",
                      entry.bold ? "bold" : "normal");
        out += head;
        appendSizeDeclarations(out, entry.size);
        out += "font-family:";
        appendCssFaceName(out, entry.faceName);
        if (genericFamilies) out += std::string(",") + genericFamilyName(entry.generic);
        appendColorDeclaration(out, entry);
    }
}

}  // namespace folivex::html
