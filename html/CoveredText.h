// Text that the page paints over: a run whose glyphs lie wholly under a
// later opaque fill or image (inside that drawing's clip) does not show in
// the page, so it is written hidden, where it can still be found and
// copied. A run only partly covered stays visible.
#pragma once

#include "engine/PageContent.h"

#include <cstddef>

namespace folivex::html {

// Later drawings taken into account at most; beyond them (pages of tens of
// thousands of shapes) the text under the earlier ones stays visible.
constexpr size_t MostCoveringShapes = 20000;

// Marks the covered runs of `page` hidden. Answers how many it marked.
size_t hideCoveredText(engine::PageContent& page);

}  // namespace folivex::html
