// The text styles met so far, numbered in the order they were first seen;
// the number N of an entry names its CSS class ftN. In per-page mode the
// table starts afresh with every page; in single-document mode it only grows,
// so class numbers stay valid across the whole document.
#pragma once

#include "engine/PageContent.h"
#include "html/PageGlyphs.h"
#include "html/PageTextRuns.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace folivex::html {

// The five values that make two runs the same style, compared exactly;
// for a run in a web font also the font and its exact em (its weight and
// slant are the font's own).
struct FontClass {
    int32_t size = 0;
    engine::FaceName faceName;
    engine::ColorWord color = 0;
    bool italic = false;
    bool bold = false;
    int32_t webFont = -1;      // the embedded font's number; -1: the substitute face only
    int32_t emHundredths = 0;  // of a web-font class
    engine::GenericFamily generic = engine::GenericFamily::Serif;  // of the first run
    bool hidden = false;                                           // transparent text: found and copied, never seen

    static FontClass of(const engine::TextRun& run, const WebRun* web = nullptr);
    bool matches(const engine::TextRun& run, const WebRun* web = nullptr) const;
};

enum class ClassScope { PerPage, SingleDocument };

class FontClassTable {
public:
    // Per-page scope empties the table; single-document scope keeps it.
    void beginPage(ClassScope scope);
    // Adds a class for every horizontal run whose style is not yet listed.
    // With `glyphs`, runs in a web font get classes of their own.
    void addStylesOf(const engine::PageContent& page, const PageGlyphs* glyphs = nullptr);
    // Answers each run's class, indexed like `runs` (-1 for what is no
    // horizontal run).
    std::vector<int> addStylesOf(const TextRunList& runs, const PageGlyphs* glyphs = nullptr);
    // The first entry equal to the run's style, or -1 when there is none.
    int classNumberOf(const engine::TextRun& run, const WebRun* web = nullptr) const;
    // One ".ftN{...}" rule per entry, first to last; with `genericFamilies`
    // every font list ends in the class's generic family.
    void appendRules(std::string& out, bool genericFamilies = false) const;

    const std::vector<FontClass>& entries() const { return entries_; }

private:
    // What two equal styles agree on, hashed: the entries by it, so that a
    // run's class is found without going through the whole table.
    static size_t styleHash(const engine::TextRun& run, const WebRun* web);

    std::vector<FontClass> entries_;
    std::unordered_multimap<size_t, int> byHash_;
    // Runs come a style at a time: the last class found is tried first.
    mutable int lastFound_ = -1;
};

}  // namespace folivex::html
