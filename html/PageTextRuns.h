// A page's text runs as the passes that write its text read them: pointers
// into the page record in drawing order, so that the runs are never copied.
#pragma once

#include "engine/PageContent.h"

#include <vector>

namespace folivex::html {

// Null for an element that is no text run: it parts the runs around it.
using TextRunList = std::vector<const engine::TextRun*>;

// One entry for each of the page's elements.
TextRunList runListOf(const engine::PageContent& page);

// The page's text runs alone, next to each other: the painter has drawn
// everything else.
TextRunList textRunsOf(const engine::PageContent& page);

}  // namespace folivex::html
