// Inside a FontProgram: the program's bytes and the FreeType library and
// face reading them. Each program has its own library, so programs on
// different threads share nothing; a mutex makes one program safe to use
// from several threads, since loading a glyph changes the face.
#pragma once

#include "webfont/GlyphPath.h"
#include "webfont/WebFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

namespace folivex::webfont {

struct FontProgram::Impl {
    std::vector<uint8_t> bytes;  // FreeType reads from these for the face's whole life
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    mutable std::mutex mutex;

    ~Impl();

    // The glyph's outline in font units, unhinted, composites and accents
    // flattened; fails for a glyph FreeType cannot load or one beyond our
    // limits. A CID missing from a CID-keyed program is an empty glyph.
    platform::Result<GlyphPath> outline(unsigned glyphIndex) const;
};

// The path of a FreeType outline, quadratic pieces raised exactly to cubics.
platform::Result<GlyphPath> pathFromOutline(const FT_Outline& outline);

}  // namespace folivex::webfont
