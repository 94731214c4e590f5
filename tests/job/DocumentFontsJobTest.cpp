// The web fonts a conversion leaves in the output folder: a stopped
// re-conversion keeps the glyphs of the pages it did not reach, and a glyph
// no web font can take is shown in its substitute face, and said so.
#include "job/ConversionJob.h"
#include "job/RecordingReporter.h"
#include "support/EmbeddedFontPdf.h"
#include "support/JobTestFixture.h"
#include "tests/webfont/WebFontChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

using namespace folivex;
using folivex::testing::EmbeddedKind;
using folivex::testing::SamplePage;
using job::RunEnd;
namespace fs = std::filesystem;

namespace {

std::string showing(const std::string& text) { return "BT /F1 24 Tf 40 700 Td (" + text + ") Tj ET"; }

// The fixture's embedded TrueType font showing one text per page; nothing
// when DejaVu is not installed.
std::optional<folivex::testing::EmbeddedFontPdf> pagesShowing(const std::vector<std::string>& texts,
                                                              std::optional<std::vector<uint8_t>> program = {}) {
    SamplePage page{showing(texts.front())};
    for (size_t i = 1; i < texts.size(); ++i) page.laterPages.push_back(showing(texts[i]));
    return folivex::testing::embeddedFontPdf(EmbeddedKind::TrueType, std::move(program), page);
}

class DocumentFontsJobTest : public test::JobTestFixture, public ::testing::WithParamInterface<int> {
protected:
    // Converts `pdf`; with `lastPage`, stops the run once that page is under
    // way, the pages after it held until then.
    RunEnd convert(const std::string& pdf, std::optional<int> lastPage = std::nullopt) {
        job::ConversionJob job([this] { return options; }, reporter);
        job.setThreads(GetParam());
        stop = false;
        reporter.onProgress = nullptr;
        if (lastPage) {
            job.setPageStartGate([last = *lastPage](int page) { return page <= last; });
            const std::string under = "Page " + std::to_string(*lastPage) + " of ";
            reporter.onProgress = [this, under](const test::ProgressCall& call) {
                if (call.caption.starts_with(under)) stop = true;
            };
        }
        return job.run({pdf}, stop);
    }

    std::string fontsFolder() const { return folder.file("doc") + "/fonts/"; }

    // The code points of the document's one embedded font, as its written
    // web font maps them; empty when there is no such file.
    std::map<char32_t, int> writtenCodePoints() const {
        for (const auto& entry : fs::directory_iterator(fontsFolder())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("fv") && name != "fvzw.woff2" && name.ends_with(".woff2"))
                return test::readBack(entry.path().string()).advances;
        }
        return {};
    }

    test::ScratchFolder folder;
    job::ConvertOptions options;
    test::RecordingReporter reporter;
    std::atomic<bool> stop{false};
};

INSTANTIATE_TEST_SUITE_P(PageThreads, DocumentFontsJobTest, ::testing::Values(1, 3));

bool holdsAll(const std::map<char32_t, int>& codePoints, const std::string& letters) {
    for (char letter : letters)
        if (!codePoints.count(char32_t(letter))) return false;
    return true;
}

// Ctrl+C during page 1 of a conversion over a complete one: pages 2 and 3
// stay as they were, and so must the glyphs they draw.
TEST_P(DocumentFontsJobTest, AStoppedReconversionKeepsTheGlyphsOfThePagesItDidNotReach) {
    auto fixture = pagesShowing({"Hello", "Quartz", "Jumpy"});
    if (!fixture) GTEST_SKIP() << "DejaVu is not installed";
    const std::string pdf = folder.file("doc.pdf");
    fixture->pdf.write(pdf);
    ASSERT_EQ(convert(pdf), RunEnd::Finished);
    const std::map<char32_t, int> complete = writtenCodePoints();
    ASSERT_TRUE(holdsAll(complete, "HeloQuartzJmpy"));

    ASSERT_EQ(convert(pdf, 1), RunEnd::Stopped);
    ASSERT_FALSE(test::readText(folder.file("doc") + "/pg_0002.htm").empty());
    EXPECT_EQ(writtenCodePoints(), complete);
    // A stop further on keeps them too; the complete run after it writes the same.
    ASSERT_EQ(convert(pdf, 2), RunEnd::Stopped);
    EXPECT_EQ(writtenCodePoints(), complete);
    ASSERT_EQ(convert(pdf), RunEnd::Finished);
    EXPECT_EQ(writtenCodePoints(), complete);
    EXPECT_TRUE(reporter.messages.empty());
}

// Another PDF of the same name, stopped after its first page: its plan is
// not the one the fonts were written from, so it writes fonts of its own.
TEST_P(DocumentFontsJobTest, AStoppedConversionOfAnotherPdfWritesItsOwnFonts) {
    auto first = pagesShowing({"Hello", "Quartz"});
    auto second = pagesShowing({"Vexing", "Hello"});
    if (!first || !second) GTEST_SKIP() << "DejaVu is not installed";
    const std::string pdf = folder.file("doc.pdf");
    first->pdf.write(pdf);
    ASSERT_EQ(convert(pdf), RunEnd::Finished);
    second->pdf.write(pdf);
    ASSERT_EQ(convert(pdf, 1), RunEnd::Stopped);
    const std::map<char32_t, int> written = writtenCodePoints();
    EXPECT_TRUE(holdsAll(written, "Vexing"));
    EXPECT_FALSE(holdsAll(written, "Q"));
}

// The class of the span that shows `text` on the page, and that class's rule.
std::string ruleOfSpan(const std::string& page, const std::string& text) {
    std::smatch span;
    if (!std::regex_search(page, span, std::regex("<span class=\"(ft[0-9]+)\"[^>]*>" + text + "</span>"))) return {};
    std::smatch rule;
    if (!std::regex_search(page, rule, std::regex("\\." + span[1].str() + "\\{[^}]*\\}"))) return {};
    return rule[0].str();
}

// A glyph of 8,000 contours, beyond what a web font may hold, on two pages:
// its letter is written in the substitute face, the letters around it in
// the web font, and the person is told once.
TEST_P(DocumentFontsJobTest, AGlyphNoWebFontCanTakeIsShownInTheSubstituteFace) {
    const std::string dense = folder.file("dense.ttf");
    ASSERT_EQ(test::runCommand("/usr/bin/python3 " FOLIVEX_SOURCE_DIR "/tests/webfont/make-dense-font.py " + dense +
                               " 16000 8000 Ho"),
              0);
    auto fixture = pagesShowing({"HAo", "oAH"}, test::readBytes(dense));
    if (!fixture) GTEST_SKIP() << "DejaVu is not installed";
    const std::string pdf = folder.file("doc.pdf");
    fixture->pdf.write(pdf);
    ASSERT_EQ(convert(pdf), RunEnd::Finished);

    const std::string page = test::readText(folder.file("doc") + "/pg_0001.htm");
    const std::string substitute = ruleOfSpan(page, "A"), web = ruleOfSpan(page, "H");
    ASSERT_FALSE(substitute.empty()) << page;
    EXPECT_EQ(substitute.find("font-family:fv"), std::string::npos) << substitute;
    EXPECT_NE(web.find("font-family:fv"), std::string::npos) << web;
    const std::map<char32_t, int> written = writtenCodePoints();
    EXPECT_TRUE(holdsAll(written, "Ho"));
    EXPECT_FALSE(written.count(U'A'));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0], "Some glyphs of the font DejaVuSans in '" + pdf +
                                        "' cannot go into a web font; their text is shown in a substitute face.");
}

}  // namespace
