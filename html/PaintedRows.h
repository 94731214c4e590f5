// The rows of a page's image that painting its elements may change. Each
// element reaches the rows of its box, widened for pens, caps and
// rounding; clips and layers reach none of their own (a layer lays down
// only what is drawn on it), and text the painter leaves to the HTML
// reaches none. Rows outside keep the background whatever is painted.
#pragma once

#include "engine/PageContent.h"

#include <cstdint>
#include <vector>

namespace folivex::html {

// One flag a row of the page's image, top row first, for an image of
// `scale` rows to each row of the page.
std::vector<char> rowsPaintingMayReach(const engine::PageContent& page, int32_t scale = 1);

}  // namespace folivex::html
