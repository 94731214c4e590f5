// Corpus sweep of the web-font builder: every font program the corpus's
// PDFs embed, as a web font of up to its first 1,000 glyphs, passes the
// sanitizer browsers run. Programs FreeType rejects are counted, not failed
// (their documents keep the substitute faces).
#include "webfont/WebFontChecks.h"

#include "webfont/WebFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace folivex::test {
namespace {

namespace fs = std::filesystem;

std::string corpusDir() {
    const char* dir = std::getenv("FOLIVEX_CORPUS_DIR");
    return dir && *dir ? dir : FOLIVEX_CORPUS_DIR;
}

TEST(CorpusWebFonts, EveryEmbeddedProgramGivesAFontTheSanitizerAccepts) {
    if (!fs::is_directory(corpusDir())) GTEST_SKIP() << "no shared corpus";
    ScratchFolder scratch;
    const std::string programs = scratch.file("programs");
    ASSERT_EQ(runCommand("/usr/bin/python3 " FOLIVEX_SOURCE_DIR "/fuzz/extract-font-programs.py " + programs + " " +
                         corpusDir() + "/*.pdf"),
              0);
    int total = 0, rejected = 0, built = 0;
    for (const auto& entry : fs::directory_iterator(programs)) {
        ++total;
        const std::string what = entry.path().filename().string();
        auto program = webfont::FontProgram::load(readBytes(entry.path()));
        if (!program) {
            ++rejected;
            std::printf("not loaded: %s (%s)\n", what.c_str(), program.failure().message.c_str());
            continue;
        }
        webfont::WebFontRequest request{"Corpus", {}};
        for (unsigned glyph = 1; glyph < std::min(program->glyphCount(), 1001u); ++glyph)
            request.glyphs.push_back({glyph, char32_t(0xF0000 + glyph), 500, false});
        if (request.glyphs.empty()) continue;  // .notdef alone: no font to write
        auto woff2 = webfont::buildWoff2(*program, request);
        EXPECT_TRUE(woff2.ok()) << what << ": " << (woff2.ok() ? "" : woff2.failure().message);
        if (!woff2) continue;
        ++built;
        const std::string file = scratch.file(what + ".woff2");
        writeBytes(file, *woff2);
        std::string complaint;
        EXPECT_TRUE(sanitizes(file, &complaint)) << what << ": " << complaint;
    }
    std::printf("%d programs: %d built, %d not loaded\n", total, built, rejected);
    EXPECT_GT(total, 0);
}

}  // namespace
}  // namespace folivex::test
