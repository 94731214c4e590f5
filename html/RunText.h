// The bytes a glyph's text becomes in the page: its UTF-16 code units
// converted to the output code page (UTF-8), folded quotes, cut at the first
// zero byte. Escaping is left to the caller.
#pragma once

#include "engine/PageContent.h"

#include <string>
#include <string_view>

namespace folivex::html {

// Replaces the whole text by a plain double quote or apostrophe when its first
// two bytes are one of the full-width quotation or ditto marks of the GB2312
// code page (A1A7, A1A8, A1B0, A1B1 and A1AE, A1AF).
void foldWideQuotes(std::string& bytes);

// The run's text as output bytes.
std::string runTextBytes(const engine::TextRun& run);

}  // namespace folivex::html
