// An outline item's /Title as one line of UTF-8 text, for the bookmark tree.
#pragma once

#include <string>

namespace folivex::engine {

// UTF-16BE titles (after the FE FF mark) lose their double quotes to spaces;
// UTF-8 titles (after EF BB BF) are kept; every other title is
// PDFDocEncoding. The title is kept whole: zero code units and bytes (which
// some writers end a title with) are dropped, and what follows them stays.
// An empty title gives " ". Line breaks become spaces so that the item
// keeps its one line.
std::string outlineTitleUtf8(const std::string& raw);

}  // namespace folivex::engine
