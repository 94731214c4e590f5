// Font programs are outside input: truncated, garbage and absurd programs,
// an outline beyond our limits and malformed requests all fail cleanly
// (the caller keeps its substitute face) instead of writing a bad font.
#include "WebFontChecks.h"

#include "webfont/WebFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace folivex::test {
namespace {

using webfont::buildBlankWoff2;
using webfont::buildWoff2;
using webfont::FontProgram;
using webfont::GlyphSlot;
using webfont::WebFontRequest;

// Feeds the web font builder damaged programs, oversized outlines and malformed requests, and
// expects a reported failure for each. The inputs come from two installed fonts that are cut short
// or patched in memory, from generated bytes, and from fonts a script writes with one very dense
// glyph. Unspoiled input is also checked to build, so that a rejection can be put down to the
// damage. The last test covers odd advances and names, which are corrected instead of refused.
const char* const TrueTypeSource = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const CffSource = "/usr/share/texmf/fonts/opentype/public/lm/lmroman10-regular.otf";

// Overwrites a 16-bit field of one table of an sfnt.
std::vector<uint8_t> patched(std::vector<uint8_t> font, const char* tag, size_t field, uint16_t value) {
    // An sfnt opens with a 12-byte header whose bytes 4 and 5 hold the table count, high byte
    // first. The 16-byte table records follow, each with its tag in bytes 0 to 3 and the table's
    // file offset in bytes 8 to 11.
    const size_t tables = size_t(font[4]) << 8 | font[5];
    for (size_t i = 0; i < tables; ++i) {
        const uint8_t* record = &font[12 + 16 * i];
        if (std::memcmp(record, tag, 4) != 0) continue;
        const size_t offset = size_t(record[8]) << 24 | size_t(record[9]) << 16 | size_t(record[10]) << 8 | record[11];
        // Only these two bytes change; the table's checksum stays that of the original font. A tag
        // that is not in the font leaves the bytes as they were.
        font[offset + field] = uint8_t(value >> 8);
        font[offset + field + 1] = uint8_t(value);
    }
    return font;
}

// A size beyond the end gives the whole input back, so the result is never padded with zeros.
std::vector<uint8_t> prefix(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(std::min(size, bytes.size()));
    return bytes;
}

std::vector<uint8_t> garbage(size_t size) {
    std::vector<uint8_t> bytes(size);
    uint32_t state = 12345;
    // A linear congruential generator with a fixed seed, so each run tests the same bytes. The
    // state wraps at 32 bits and bits 16 to 23 are taken, since the low bits of such a generator
    // repeat after short periods. The first byte comes out as 220.
    for (uint8_t& byte : bytes) byte = uint8_t((state = state * 1103515245 + 12345) >> 16);
    return bytes;
}

// Load, then build a font of the first glyphs: true when both work.
bool buildsFirstGlyphs(std::vector<uint8_t> bytes) {
    auto program = FontProgram::load(std::move(bytes));
    // A refusal at loading and one at building both return false, so a case does not fix which
    // stage has to notice the damage.
    if (!program) return false;
    WebFontRequest request{"Hostile", {}};
    // At most glyphs 1 to 59 are asked for. With a glyph count of 0 or 1 the request stays empty,
    // which the builder refuses as well.
    for (unsigned glyph = 1; glyph < std::min(program->glyphCount(), 60u); ++glyph)
        request.glyphs.push_back({glyph, U'\uE000' + glyph, 500, false});
    return buildWoff2(*program, request).ok();
}

TEST(WebFontBadInput, HostileProgramsFailCleanly) {
    const std::vector<uint8_t> trueType = readBytes(TrueTypeSource), cff = readBytes(CffSource);
    ASSERT_FALSE(trueType.empty());
    ASSERT_FALSE(cff.empty());
    ASSERT_TRUE(buildsFirstGlyphs(trueType));  // the programs the cases spoil are good ones
    ASSERT_TRUE(buildsFirstGlyphs(cff));
    ScratchFolder scratch;
    const std::string dense = scratch.file("dense.ttf");
    ASSERT_EQ(
        runCommand("/usr/bin/python3 " FOLIVEX_SOURCE_DIR "/tests/webfont/make-dense-font.py " + dense + " 25000"), 0);
    // The two units-per-em cases lie on either side of the 16 to 16384 that the OpenType head
    // table allows.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"garbage", garbage(4096)},
        {"truncated TrueType", prefix(trueType, 3000)},
        {"TrueType cut in the glyphs", prefix(trueType, trueType.size() / 2)},
        {"truncated CFF", prefix(cff, cff.size() / 3)},
        {"no glyphs", patched(trueType, "maxp", 4, 0)},
        {"one unit per em", patched(trueType, "head", 18, 1)},
        {"65,535 units per em", patched(trueType, "head", 18, 65535)},
        {"a glyph of 25,000 points", readBytes(dense)},
    };
    for (const auto& c : cases) EXPECT_FALSE(buildsFirstGlyphs(c.bytes)) << c.what;
}

// checkGlyph says beforehand what building the glyph's font finds.
TEST(WebFontBadInput, TheOutlineLimitIsWhatRejectsADenseGlyph) {
    ScratchFolder scratch;
    const struct {
        int points, contours;
        bool within;
    } cases[] = {{19000, 1, true}, {25000, 1, false}, {16000, 8000, false}};
    // The third case has fewer points than the first, which passes, yet it must fail: 16000 points
    // over 8000 contours leave two for each contour. The point count alone therefore does not
    // decide.
    for (const auto& c : cases) {
        const std::string shape = std::to_string(c.points) + " " + std::to_string(c.contours);
        const std::string file = scratch.file(std::to_string(c.points) + "-" + std::to_string(c.contours) + ".ttf");
        ASSERT_EQ(runCommand("/usr/bin/python3 " FOLIVEX_SOURCE_DIR "/tests/webfont/make-dense-font.py " + file + " " +
                             shape),
                  0);
        auto program = FontProgram::load(readBytes(file));
        ASSERT_TRUE(program.ok()) << shape;
        auto woff2 = buildWoff2(*program, {"Dense", {{1, U'A', 1000, false}}});
        // The build and checkGlyph must give the same verdict, so that a caller can rely on the
        // check before it puts a glyph in a request.
        EXPECT_EQ(woff2.ok(), c.within) << shape;
        EXPECT_EQ(checkGlyph(*program, 1).ok(), c.within) << shape;
        EXPECT_TRUE(checkGlyph(*program, 0).ok()) << shape;   // the empty .notdef
        EXPECT_FALSE(checkGlyph(*program, 2).ok()) << shape;  // beyond the program's glyphs
        if (!c.within) continue;
        // Glyphs within the limit each, too many of them for one font (about
        // 38 KB of outline each against the font's 8 MB).
        for (unsigned slots : {100u, 300u}) {
            WebFontRequest request{"Dense", {}};
            // Repeating glyph 1 is allowed because each slot has its own code point, and each
            // slot's outline counts towards the font's size.
            for (unsigned i = 0; i < slots; ++i) request.glyphs.push_back({1, U'\uE000' + i, 1000, false});
            // At about 38 KB each, 100 slots need some 3.8 MB and fit in the 8 MB, while 300 need
            // some 11.4 MB and do not.
            EXPECT_EQ(buildWoff2(*program, request).ok(), slots == 100) << slots << " dense glyphs";
        }
    }
}

TEST(WebFontBadInput, MalformedRequestsFail) {
    auto program = FontProgram::load(readBytes(TrueTypeSource));
    ASSERT_TRUE(program.ok());
    // The cases with a bad second slot put it after this one, so a valid first slot must not carry
    // the request through. Glyph indices run from 0 to glyphCount() - 1, which makes glyphCount()
    // itself the first index out of range.
    const GlyphSlot good{36, U'A', 600, false};
    const struct {
        const char* what;
        std::vector<GlyphSlot> glyphs;
    } cases[] = {
        {"two glyphs on one code point", {good, {37, U'A', 600, false}}},
        {"a surrogate", {good, {37, char32_t(0xD800), 600, false}}},
        {"U+FFFF", {good, {37, char32_t(0xFFFF), 600, false}}},
        {"beyond Unicode", {good, {37, char32_t(0x110000), 600, false}}},
        {"a glyph the program lacks", {good, {program->glyphCount(), U'B', 600, false}}},
        {"too many glyphs", std::vector<GlyphSlot>(65535, good)},
        {"no glyphs", {}},
    };
    // Shows that the shared slot builds by itself, so the failures below come from what each case
    // adds or changes.
    ASSERT_TRUE(buildWoff2(*program, {"Good", {good}}).ok());
    for (const auto& c : cases) EXPECT_FALSE(buildWoff2(*program, {"Bad", c.glyphs}).ok()) << c.what;
    EXPECT_FALSE(buildBlankWoff2({"Blank", {good}}).ok()) << "a glyph to draw in the blank font";
}

TEST(WebFontBadInput, NonsenseAdvancesAndNamesStillGiveASoundFont) {
    auto program = FontProgram::load(readBytes(TrueTypeSource));
    ASSERT_TRUE(program.ok());
    // Comparisons with not-a-number are false and its conversion to an integer is undefined, so
    // that advance needs handling of its own besides the limits at both ends.
    WebFontRequest request{"<bad name>\"/../",
                           {{36, U'A', -250, false},
                            {37, U'B', 1e12, false},
                            {38, U'C', std::numeric_limits<double>::quiet_NaN(), false}}};
    auto woff2 = buildWoff2(*program, request);
    ASSERT_TRUE(woff2.ok()) << woff2.failure().message;
    ScratchFolder scratch;
    const std::string file = scratch.file("font.woff2");
    writeBytes(file, *woff2);
    std::string complaint;
    EXPECT_TRUE(sanitizes(file, &complaint)) << complaint;
    FontReadBack font = readBack(file);
    ASSERT_TRUE(font.read) << font.report;
    // Only the letters of the requested name remain; the angle brackets, space, quote, slashes and
    // dots are dropped.
    EXPECT_EQ(font.family, "badname");
    // Negative and not-a-number widths are none; huge ones the most a charstring holds.
    EXPECT_EQ(font.advances, (std::map<char32_t, int>{{U'A', 0}, {U'B', 32767}, {U'C', 0}}));
}

}  // namespace
}  // namespace folivex::test
