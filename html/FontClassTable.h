// The text styles met so far, numbered in the order they were first seen;
// the number N of an entry names its CSS class ftN. In per-page mode the
// table starts afresh with every page; in single-document mode it only grows,
// so class numbers stay valid across the whole document.
#pragma once

#include "engine/PageContent.h"

#include <string>
#include <vector>

namespace folivex::html {

// The values that make two runs the same style, compared exactly.
struct FontClass {
    int32_t size = 0;
    std::string faceName;
    engine::ColorWord color = 0;
    bool italic = false;
    bool bold = false;
    bool hidden = false;  // transparent text: found and copied, never seen

    static FontClass of(const engine::TextRun& run);
    bool matches(const engine::TextRun& run) const;
};

enum class ClassScope { PerPage, SingleDocument };

class FontClassTable {
public:
    // Per-page scope empties the table; single-document scope keeps it.
    void beginPage(ClassScope scope);
    // Adds a class for every horizontal run whose style is not yet listed.
    void addStylesOf(const engine::PageContent& page);
    // The first entry equal to the run's style, or -1 when there is none.
    int classNumberOf(const engine::TextRun& run) const;
    // One ".ftN{...}" rule per entry, first to last.
    void appendRules(std::string& out) const;

    const std::vector<FontClass>& entries() const { return entries_; }

private:
    std::vector<FontClass> entries_;
};

}  // namespace folivex::html
