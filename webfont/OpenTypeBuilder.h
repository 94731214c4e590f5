// The uncompressed OpenType/CFF font behind a web font; buildWoff2
// compresses it.
#pragma once

#include "platform/Result.h"
#include "webfont/WebFont.h"

#include <cstdint>
#include <vector>

namespace folivex::webfont {

// `program` may be null when every slot is blank (then the em is 1000 units).
platform::Result<std::vector<uint8_t>> buildOpenType(const FontProgram* program, const WebFontRequest& request);

}  // namespace folivex::webfont
