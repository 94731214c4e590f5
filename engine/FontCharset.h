// The Windows character set number of a font: DEFAULT_CHARSET, unless the
// font is a Type0 font whose descendant font dictionary holds an integer
// "WinCharSet".
#pragma once

#include <cstdint>

class GfxFont;
class XRef;

namespace folivex::engine {

constexpr int32_t DefaultCharset = 1;  // DEFAULT_CHARSET

int32_t windowsCharset(XRef* xref, const GfxFont& font);

}  // namespace folivex::engine
