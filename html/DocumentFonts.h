// The document's web fonts on disk: one WOFF2 file per web font the glyph
// plan holds, the font of zero-width glyphs, and the stylesheet every page
// links, all in the output folder's "fonts" folder and each written
// atomically. A font that cannot be made is simply left out: its text
// reads in its substitute face, and nothing reports it. A file that cannot
// be written is left out the same way, and reported.
#pragma once

#include "engine/EmbeddedFonts.h"
#include "html/GlyphPlan.h"
#include "platform/Result.h"

#include <string>

namespace folivex::html {

// `outputFolder` ends in a separator. The fonts are built on up to
// `threads` threads; the files are the same whatever their number. Fails
// with the first file that could not be written; once the disk takes
// nothing more, no further font is tried.
platform::Status writeFontFiles(const std::string& outputFolder, const GlyphPlan& plan,
                                const engine::EmbeddedFonts& fonts, int threads = 1);

}  // namespace folivex::html
