// Writing a drawn picture as a GIF89a file whose first colour is
// transparent.
#pragma once

#include <cstdint>
#include <string>

namespace folivex::tools {

// `pixels`: cairo ARGB32 rows (premultiplied alpha), `stride` bytes apart.
// Pixels at least half opaque are kept, blended over white; the others
// become the transparent colour. Returns false when the file could not be
// written.
bool writeTransparentGif(const std::string& path, const uint8_t* pixels, int width, int height, int stride);

}  // namespace folivex::tools
