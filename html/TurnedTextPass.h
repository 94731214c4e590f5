// The text pass for runs off the horizontal (rotated text, pages turned by
// their rotation): the background image shows them, and the HTML holds the
// same text, transparent, turned to its angle so that it lies over the
// painted glyphs, where it is found and copied. Runs of one angle are
// written as the horizontal pass writes its text, in the frame where they
// run horizontally, inside one block turned by a CSS rotation.
#pragma once

#include "engine/PageContent.h"
#include "html/FontClassTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace folivex::html {

// The runs of one angle in the frame where they are horizontal: x along
// their baseline, y across it, both from the page's top left corner. They
// carry orientation 0 and are hidden.
struct TurnedText {
    int32_t orientation = 0;  // tenths of a degree, counter-clockwise
    std::unique_ptr<engine::PageContent> runs;
};

// The page's turned runs, grouped by angle in the order the angles first
// appear.
std::vector<TurnedText> turnedTextOf(const engine::PageContent& page);

// Adds a class for every turned run's style.
void addTurnedStyles(FontClassTable& classes, const std::vector<TurnedText>& turned);

// Appends one turned block per angle; every top is offset by `top`.
// Answers how many text blocks carry a width.
int appendTurnedTextBlocks(std::string& out, const std::vector<TurnedText>& turned, const FontClassTable& classes,
                           int64_t top);

}  // namespace folivex::html
