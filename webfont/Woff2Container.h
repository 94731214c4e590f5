// The WOFF2 container around an sfnt: header, table directory and one
// brotli stream of the tables, none of them transformed.
#pragma once

#include "platform/Result.h"

#include <cstdint>
#include <vector>

namespace folivex::webfont {

// `sfnt` is a font this folder wrote (its directory is trusted).
platform::Result<std::vector<uint8_t>> woff2FromSfnt(const std::vector<uint8_t>& sfnt, int brotliQuality);

}  // namespace folivex::webfont
