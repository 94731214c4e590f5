// Hand-built page records and a scratch folder for the page writer tests.
#pragma once

#include "engine/PageContent.h"
#include "platform/Result.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace folivex::html::testing {

// One piece of text with defaults, so that a test names only what matters to it: {u"A", 100} is an
// A at x 100 and y 100, 10 wide and of size 20.
struct Glyph {
    std::u16string text;
    int32_t x = 0;
    int32_t y = 100;
    int32_t advance = 10;
    int32_t size = 20;
    std::string face = "Arial";
    engine::ColorWord color = 0;
    int32_t bold = 0;
    int32_t italic = 0;
    int32_t orientation = 0;
};

// The exact fields repeat the whole-number ones, so the two never disagree in these fixtures.
inline engine::TextRun textRun(const Glyph& glyph) {
    engine::TextRun run;
    run.x = glyph.x;
    run.y = glyph.y;
    run.exactX = glyph.x;
    run.exactY = glyph.y;
    run.text = glyph.text;
    run.faceName = glyph.face;
    run.advance = glyph.advance;
    run.exactAdvance = glyph.advance;
    run.size = glyph.size;
    run.bold = glyph.bold != 0;
    run.italic = glyph.italic != 0;
    run.orientation = glyph.orientation;
    run.color = glyph.color;
    return run;
}

inline engine::PageElement textElement(const Glyph& glyph) { return textRun(glyph); }

// Elements keep the order of the glyphs given. The page number is not set here; tests that check
// it assign it themselves.
inline engine::PageContent pageOf(const std::vector<Glyph>& glyphs, int32_t width = 600, int32_t height = 800) {
    engine::PageContent page;
    page.width = width;
    page.height = height;
    for (const Glyph& glyph : glyphs) page.elements.push_back(textElement(glyph));
    return page;
}

// The messages of the failures a writer returned, in order.
struct FailureLog {
    std::vector<std::string> messages;
    // Successes leave no trace, so an empty list means that every noted write succeeded.
    void note(const platform::Status& status) {
        if (!status.ok()) messages.push_back(status.failure().message);
    }
};

// A fresh folder under the temporary folder, removed with its contents.
class ScratchFolder {
public:
    ScratchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/folivex-html-XXXXXX";
        // mkdtemp replaces the six X characters in place, so it needs a writable copy that ends in
        // a null character.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (char* made = ::mkdtemp(buffer.data())) path_ = made;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // A test may have taken away the folder's write permission, without which its contents
        // could not be removed. Errors go into the code, so the destructor does not throw.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A file that cannot be opened reads as an empty string, so a search for missing text also
// succeeds on a file that was never written.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts without overlap, since the search resumes behind each match: "aa" occurs twice in "aaaa".
// The piece must not be empty, or the search would never move on.
inline size_t countOf(const std::string& text, const std::string& piece) {
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++count;
    return count;
}

}  // namespace folivex::html::testing
