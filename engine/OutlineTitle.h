// An outline item's /Title as one line of UTF-8 text for "outlines.txt".
#pragma once

#include <string>

namespace folivex::engine {

// UTF-16BE titles (after the FE FF mark) lose their double quotes to spaces
// and end at a zero code unit; UTF-8 titles (after EF BB BF) are kept;
// every other title is PDFDocEncoding and ends at its first zero byte. An
// empty title gives " ". Line breaks become spaces so that the item keeps
// its one line.
std::string outlineTitleUtf8(const std::string& raw);

}  // namespace folivex::engine
