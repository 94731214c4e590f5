// Web fonts as WOFF2: the OpenType font, brotli-compressed.
#include "webfont/OpenTypeBuilder.h"
#include "webfont/WebFont.h"
#include "webfont/Woff2Container.h"

namespace folivex::webfont {

using platform::fail;
using platform::FailureKind;
using platform::Result;

namespace {

// Brotli quality 5: a few per cent larger than the best (11) at a tenth of
// the time, which matters as every document writes its fonts.
constexpr int BrotliQuality = 5;

Result<std::vector<uint8_t>> compressed(Result<std::vector<uint8_t>> font) {
    if (!font) return font;
    return woff2FromSfnt(*font, BrotliQuality);
}

}  // namespace

Result<std::vector<uint8_t>> buildWoff2(const FontProgram& program, const WebFontRequest& request) {
    return compressed(buildOpenType(&program, request));
}

Result<std::vector<uint8_t>> buildBlankWoff2(const WebFontRequest& request) {
    for (const GlyphSlot& slot : request.glyphs)
        if (!slot.blank) return fail(FailureKind::BadInput, "a font of blank glyphs has a glyph to draw");
    return compressed(buildOpenType(nullptr, request));
}

}  // namespace folivex::webfont
