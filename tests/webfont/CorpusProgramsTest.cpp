// Web fonts from the font programs real PDFs embed, one document per kind:
// Type 1 (FontFile), CFF and CID-keyed CFF (FontFile3), TrueType
// (FontFile2). Skipped when the shared corpus is not there.
#include "GlyphDrawing.h"
#include "WebFontChecks.h"

#include "webfont/WebFont.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace folivex::test {
namespace {

using webfont::FontProgram;
using webfont::WebFontRequest;
namespace fs = std::filesystem;

// Runs the embedded font programs of four sample PDFs through the web font builder and checks the
// outcome. A script copies a PDF's programs into a scratch folder, and the tests keep those whose
// extension is the kind under test. One test loads each program, builds a WOFF2 of its first
// glyphs, sanitizes it, reads it back and compares the drawn glyphs with the source. The other
// compares looking up many glyph names at once with looking them up singly. Both skip when the PDF
// is absent.
std::string corpusDir() {
    const char* dir = std::getenv("FOLIVEX_CORPUS_DIR");
    // A variable that is set but empty counts as unset, so the path compiled in under the same
    // name is used.
    return dir && *dir ? dir : FOLIVEX_CORPUS_DIR;
}

// The programs of one PDF, copied out by the fuzz target's seed script.
std::vector<fs::path> programsOf(const std::string& pdf, const ScratchFolder& scratch) {
    const std::string out = scratch.file(pdf);
    runCommand("/usr/bin/python3 " FOLIVEX_SOURCE_DIR "/fuzz/extract-font-programs.py " + out + " " + corpusDir() +
               "/" + pdf + ".pdf");
    std::vector<fs::path> programs;
    // The script's exit status is not looked at here. When it leaves no folder the list stays
    // empty, and the first test then fails on its count of programs.
    if (fs::is_directory(out))
        for (const auto& entry : fs::directory_iterator(out)) programs.push_back(entry.path());
    // Directory iteration has no defined order, so sorting keeps the order of failures the same
    // between runs.
    std::sort(programs.begin(), programs.end());
    return programs;
}

WebFontRequest firstGlyphs(const FontProgram& program, unsigned count) {
    WebFontRequest request{"Corpus", {}};
    count = std::min(count, program.glyphCount() - 1);
    // Glyph 0, the .notdef, is left out. Slot i takes glyph i + 1, so 64 slots cover glyphs 1 to
    // 64 at U+E000 to U+E03F with advances 400 to 463. Code points rise with the glyph index, and
    // no two slots share a code point.
    for (unsigned i = 0; i < count; ++i) request.glyphs.push_back({i + 1, U'\uE000' + i, 400.0 + i, false});
    return request;
}

struct CorpusDocument {
    const char* pdf;
    const char* kind;  // the file extension the seed script gives its programs
    bool cidKeyed;
};

class CorpusProgramsTest : public ::testing::TestWithParam<CorpusDocument> {};

TEST_P(CorpusProgramsTest, EveryProgramGivesASanitizedFontDrawnAsTheSource) {
    if (!fs::exists(corpusDir() + "/" + GetParam().pdf + ".pdf")) GTEST_SKIP() << "no shared corpus";
    ScratchFolder scratch;
    int programsOfKind = 0;
    for (const fs::path& path : programsOf(GetParam().pdf, scratch)) {
        if (path.extension() != std::string(".") + GetParam().kind) continue;
        ++programsOfKind;
        const std::string what = path.filename().string();
        auto program = FontProgram::load(readBytes(path));
        ASSERT_TRUE(program.ok()) << what << ": " << program.failure().message;
        EXPECT_EQ(program->isCidKeyed(), GetParam().cidKeyed) << what;
        const WebFontRequest request = firstGlyphs(*program, 64);
        auto woff2 = webfont::buildWoff2(*program, request);
        ASSERT_TRUE(woff2.ok()) << what << ": " << woff2.failure().message;
        const std::string file = scratch.file(what + ".woff2");
        writeBytes(file, *woff2);
        std::string complaint;
        EXPECT_TRUE(sanitizes(file, &complaint)) << what << ": " << complaint;
        // The font holds one glyph more than was requested, its own .notdef at index 0.
        EXPECT_EQ(readBack(file).glyphs, int(request.glyphs.size()) + 1) << what;
        // This builds an uncompressed font from the same request and draws that, so the WOFF2 file
        // itself is covered by the sanitizer and the read-back above.
        expectDrawnAsSource(readBytes(path), *program, request, what);
    }
    EXPECT_GT(programsOfKind, 0);
}

// Names common in Latin fonts, one twice, one no font has and an empty one.
std::vector<std::string> probeNames() {
    std::vector<std::string> names = {".notdef", "space",      "period", "comma",         "fi", "ffi",
                                      "hyphen",  "quoteright", "A",      "no-such-glyph", "",   "a"};
    // The loops bring the list to 74 names and repeat two of its entries: "a" at 11 and 12, "A" at
    // 8 and 38. Duplicates must each get their answer in their own place.
    for (char c = 'a'; c <= 'z'; ++c) names.emplace_back(1, c);
    for (char c = 'A'; c <= 'Z'; ++c) names.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) names.emplace_back(1, c);
    return names;
}

TEST_P(CorpusProgramsTest, NamesLookedUpTogetherFindWhatEachFindsAlone) {
    if (!fs::exists(corpusDir() + "/" + GetParam().pdf + ".pdf")) GTEST_SKIP() << "no shared corpus";
    ScratchFolder scratch;
    const std::vector<std::string> names = probeNames();
    int found = 0;
    for (const fs::path& path : programsOf(GetParam().pdf, scratch)) {
        if (path.extension() != std::string(".") + GetParam().kind) continue;
        auto program = FontProgram::load(readBytes(path));
        ASSERT_TRUE(program.ok()) << path;
        const std::vector<unsigned> together = program->glyphsForNames(names);
        // Results are matched to names by position, so a shorter answer has to stop the test
        // before the loop indexes it.
        ASSERT_EQ(together.size(), names.size());
        for (size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(together[i], program->glyphForName(names[i])) << path.filename() << " " << names[i];
            if (together[i] != 0) ++found;
        }
    }
    // Fonts with glyph names find some of them; the others find none.
    if (std::string(GetParam().kind) != "ttf" && !GetParam().cidKeyed) {
        EXPECT_GT(found, 0);
    }
}

const CorpusDocument Documents[] = {
    {"pdflatex-outline", "t1", false},
    {"pr-138-example", "cff", false},
    {"issue6387", "cff", true},
    {"libreoffice-form", "ttf", false},
};

// The index keeps the test names unique where two documents share a kind: t10, cff1, cff2 and
// ttf3.
INSTANTIATE_TEST_SUITE_P(EachKind, CorpusProgramsTest, ::testing::ValuesIn(Documents),
                         [](const auto& info) { return std::string(info.param.kind) + std::to_string(info.index); });

}  // namespace
}  // namespace folivex::test
