// The writer's own structures where a reader cannot tell a fault from a
// waste: cmap segments, and fonts built on several threads at once.
#include "WebFontChecks.h"

#include "webfont/CmapTable.h"
#include "webfont/WebFont.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace folivex::test {
namespace {

using webfont::CmapEntry;

// segCountX2 of the format 4 subtable (the first; cmap header 4 bytes, one record 8 each).
int format4Segments(const std::vector<uint8_t>& cmap) {
    const size_t subtable = size_t(cmap[8]) << 24 | size_t(cmap[9]) << 16 | size_t(cmap[10]) << 8 | cmap[11];
    return (cmap[subtable + 6] << 8 | cmap[subtable + 7]) / 2;
}

int subtableCount(const std::vector<uint8_t>& cmap) { return cmap[2] << 8 | cmap[3]; }

TEST(WebFontCmap, RunsOfCodePointsAndGlyphsShareASegment) {
    std::vector<CmapEntry> letters;
    for (char32_t c = U'A'; c <= U'Z'; ++c) letters.push_back({c, uint16_t(c - U'A' + 1)});
    std::vector<uint8_t> cmap = webfont::writeCmapTable(letters);
    EXPECT_EQ(format4Segments(cmap), 2);  // A-Z, and the closing U+FFFF
    EXPECT_EQ(subtableCount(cmap), 1);

    // A gap in the code points or in the glyphs starts a new run.
    std::vector<CmapEntry> broken = {{U'a', 1}, {U'b', 2}, {U'd', 3}, {U'e', 5}};
    EXPECT_EQ(format4Segments(webfont::writeCmapTable(broken)), 4);

    // Beyond the BMP: a format 12 subtable as well.
    letters.push_back({U'\U0001D400', 27});
    cmap = webfont::writeCmapTable(letters);
    EXPECT_EQ(subtableCount(cmap), 2);
    EXPECT_EQ(format4Segments(cmap), 2);
}

TEST(WebFontThreads, FontsBuiltOnSeveralThreadsAreTheSameAsOnOne) {
    const std::vector<uint8_t> bytes = readBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    webfont::WebFontRequest request{"Threads", {}};
    for (unsigned i = 0; i < 200; ++i) request.glyphs.push_back({i + 1, U'\uE000' + i, 500, false});
    auto shared = webfont::FontProgram::load(bytes);
    ASSERT_TRUE(shared.ok());
    auto expected = webfont::buildWoff2(*shared, request);
    ASSERT_TRUE(expected.ok());
    std::vector<std::vector<uint8_t>> results(8);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < results.size(); ++t)
        threads.emplace_back([&, t] {
            // Half the threads share one program, half load their own.
            std::optional<webfont::FontProgram> own;
            if (t % 2) own.emplace(std::move(webfont::FontProgram::load(bytes)).value());
            const webfont::FontProgram& program = own ? *own : *shared;
            for (int round = 0; round < 5; ++round) {
                auto woff2 = webfont::buildWoff2(program, request);
                if (woff2.ok()) results[t] = *woff2;
            }
        });
    for (std::thread& thread : threads) thread.join();
    for (const auto& result : results) EXPECT_EQ(result, *expected);
}

}  // namespace
}  // namespace folivex::test
