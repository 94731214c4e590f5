// What the web fonts make of one page's horizontal text: for each run, the
// embedded font it is written in and its glyph's place in the document's
// glyph plan. Planning a page updates the plan, so pages are planned in
// page order, as they are written.
#pragma once

#include "engine/PageContent.h"
#include "html/GlyphPlan.h"
#include "html/PageTextRuns.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace folivex::html {

struct WebRun {
    int32_t font = -1;                    // the document's font number; -1: the substitute face
    std::optional<GlyphPlacement> glyph;  // none for white space, written as a space
    double emPixels = 0;
};

// Indexed like the page's elements (or run list); runs in a substitute face
// (and every element that is no horizontal run) have font -1.
using PageGlyphs = std::vector<WebRun>;

PageGlyphs planPageGlyphs(const engine::PageContent& page, GlyphPlan& plan);
PageGlyphs planPageGlyphs(const TextRunList& runs, GlyphPlan& plan);

// The em in hundredths of a pixel, as the page's classes give it.
int32_t emHundredths(double emPixels);

}  // namespace folivex::html
