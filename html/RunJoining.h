// How a page's runs join into text blocks, shared by the blocks in
// substitute faces and those in the document's own fonts: duplicates, the
// word spaces due between runs and the extent of a block's visible text.
#pragma once

#include "engine/PageContent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace folivex::html {

// The last run written on this page; starts cleared (all zero, no text).
struct PreviousRun {
    int32_t x = 0;
    int32_t y = 0;
    double exactX = 0;
    double exactAdvance = 0;
    int32_t size = 0;
    std::u16string text;

    // Becomes `run` (keeping the text's room for the next run).
    void take(const engine::TextRun& run) {
        x = run.x;
        y = run.y;
        exactX = run.exactX;
        exactAdvance = run.exactAdvance;
        size = run.size;
        text.assign(run.text);
    }
};

// Where the PDF puts the end of a run's glyph.
inline double exactEnd(const engine::TextRun& run) { return run.exactX + std::max(run.exactAdvance, 0.0); }

bool isDuplicate(const engine::TextRun& run, const PreviousRun& previous);

// Decided from the positions and advances the PDF gives, not from whole
// pixels: at a few pixels per glyph one pixel of rounding would already
// look like a word space.
bool spaceDue(const engine::TextRun& run, const PreviousRun& previous);

// White space that a browser drops at the end of a line.
bool isCollapsibleSpace(const engine::TextRun& run);

// The width the PDF gives the block's visible text: from its first run to
// the far end of the furthest run that is not white space.
struct BlockExtent {
    double left = 0;
    double right = 0;
    void take(const engine::TextRun& run) {
        if (!isCollapsibleSpace(run)) right = std::max(right, exactEnd(run));
    }
    double width() const { return right - left; }
};

// Pixels rounded as pixelText writes them.
inline double roundedPixels(double pixels) { return std::round(pixels * 100) / 100; }

// Pixels with at most two decimals and no trailing zeros, a point for the
// decimal point whatever the locale.
std::string pixelText(double pixels);
// The same, appended to `out`.
void appendPixelText(std::string& out, double pixels);
// True when pixelText writes "0".
bool writtenAsZero(double pixels);

}  // namespace folivex::html
