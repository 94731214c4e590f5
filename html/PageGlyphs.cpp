#include "html/PageGlyphs.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace folivex::html {

namespace {

bool isWhiteSpaceRun(const engine::TextRun& run) {
    if (run.text.size() == 1) return isWhiteSpace(run.text[0]);  // a lone surrogate is U+FFFD, no space
    std::u32string points = codePointsOf(run.text);
    return !points.empty() && std::all_of(points.begin(), points.end(), isWhiteSpace);
}

// Ems beyond this are no text a page shows (and no font size CSS takes).
constexpr double MaxEmPixels = 1e5;

}  // namespace

int32_t emHundredths(double emPixels) {
    // Asked for every glyph, and a line's glyphs share their em.
    thread_local double lastEm = 0;
    thread_local int32_t lastHundredths = 0;
    if (emPixels != lastEm) {
        lastHundredths = int32_t(std::lround(emPixels * 100));
        lastEm = emPixels;
    }
    return lastHundredths;
}

PageGlyphs planPageGlyphs(const engine::PageContent& page, GlyphPlan& plan) {
    return planPageGlyphs(runListOf(page), plan);
}

PageGlyphs planPageGlyphs(const TextRunList& runs, GlyphPlan& plan) {
    PageGlyphs glyphs(runs.size());
    const WebRun* previous = nullptr;
    const engine::TextRun* previousRun = nullptr;
    int32_t lastNoted = -1;
    for (size_t i = 0; i < runs.size(); ++i) {
        const engine::TextRun* run = runs[i];
        if (!run || run->orientation != 0) continue;
        WebRun& web = glyphs[i];
        const engine::PdfGlyph& glyph = run->glyph;
        bool usable = glyph.font >= 0 && glyph.emPixels >= 0.5 && glyph.emPixels < MaxEmPixels;
        if (isWhiteSpaceRun(*run)) {
            // A space the font has no glyph for stays in its neighbour's block.
            if (usable) {
                web.font = glyph.font;
                web.emPixels = glyph.emPixels;
            } else if (previous && previousRun->faceName == run->faceName) {
                web.font = previous->font;
                web.emPixels = previous->emPixels;
            }
        } else if (usable) {
            web.glyph = plan.place(glyph.font, glyph.index, glyph.advance, run->text);
            if (web.glyph) {
                // Only the first substitute of a font counts: runs come a font at a time.
                if (glyph.font != lastNoted) plan.noteSubstitute(glyph.font, run->faceName, run->generic);
                lastNoted = glyph.font;
                web.font = glyph.font;
                web.emPixels = glyph.emPixels;
            }
        }
        previous = &web;
        previousRun = run;
    }
    return glyphs;
}

}  // namespace folivex::html
