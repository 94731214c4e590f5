// Which glyph names stand for text a reader can search for.
#include "engine/SymbolGlyphs.h"
#include "support/LibraryEnvironment.h"

#include <gtest/gtest.h>

namespace folivex::engine {
namespace {

TEST(SymbolGlyphs, StandardGlyphNamesAreTrusted) {
    const struct {
        const char* name;
        bool standard;
    } cases[] = {
        {"A", true},
        {"arrowright", true},
        {"bullet", true},
        {"a12", true},  // a ZapfDingbats name
        {"uni2192", true},
        {"u1F600", true},
        {"bracelefttp", false},  // private use area
        {"summationdisplay", false},
        {"g123", false},
        {"uniXYZW", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases) EXPECT_EQ(isStandardGlyphName(c.name), c.standard) << (c.name ? c.name : "(none)");
}

}  // namespace
}  // namespace folivex::engine
