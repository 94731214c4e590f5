// Font program bytes -> FontProgram -> a web font of its first glyphs, as a
// document's fonts are made. Whatever the bytes, loading and building
// either fail cleanly or give a font that reads back with every glyph the
// plan asked for.
#include "FuzzCheck.h"

#include "webfont/OpenTypeBuilder.h"
#include "webfont/WebFont.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace folivex;

constexpr unsigned PlannedGlyphs = 48;

webfont::WebFontRequest firstGlyphs(const webfont::FontProgram& program) {
    webfont::WebFontRequest request{"Fuzz", {}};
    const unsigned count = std::min(PlannedGlyphs, program.glyphCount() - 1);
    for (unsigned i = 0; i < count; ++i)
        request.glyphs.push_back({i + 1, char32_t(i < 40 ? U'A' + i : U'\U00010000' + i), 500.0 + i, i == 7});
    return request;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto program = webfont::FontProgram::load(std::vector<uint8_t>(data, data + size));
    if (!program) return 0;
    FUZZ_CHECK(program->glyphCount() > 0);
    (void)program->glyphForName("A");
    (void)program->glyphForCode(3, 1, 'A');
    (void)program->isCidKeyed();
    const webfont::WebFontRequest request = firstGlyphs(*program);
    auto font = webfont::buildOpenType(&program.value(), request);
    if (!font) return 0;
    // What we wrote, FreeType reads, with the glyphs the plan asked for.
    auto written = webfont::FontProgram::load(*font);
    FUZZ_CHECK(written.ok());
    FUZZ_CHECK(written->glyphCount() == request.glyphs.size() + 1);
    FUZZ_CHECK(written->unitsPerEm() == program->unitsPerEm());
    auto woff2 = webfont::buildWoff2(*program, request);
    FUZZ_CHECK(woff2.ok());
    return 0;
}
