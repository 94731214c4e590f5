// Spaces between words come from where the PDF puts its glyphs: the same
// line captured at 5, 7, 10 and 14 pixels reads the same, with no space
// inside a word and one at every gap.
#include "html/FontClassTable.h"
#include "html/PageTextPass.h"
#include "support/PdfBuilder.h"
#include "support/TextCaptureHarness.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace folivex::html {
namespace {

using folivex::testing::PageSetup;
using folivex::testing::PdfBuilder;

// The words of the page's text blocks, as a browser would split them.
std::vector<std::string> wordsOf(const engine::PageContent& page) {
    FontClassTable classes;
    classes.addStylesOf(page);
    std::string html;
    appendTextBlocks(html, page, classes, 0);
    std::string text = std::regex_replace(html, std::regex("<[^>]*>"), " ");
    std::istringstream words(text);
    std::vector<std::string> out;
    for (std::string word; words >> word;) out.push_back(word);
    return out;
}

TEST(SpacesFromPositions, SmallTextKeepsItsWordsWhole) {
    // Word spaces as space glyphs, as a TJ gap (no glyph) and as a new text
    // position; kerning inside words; lines starting between pixels.
    const std::string line = "[(Debian P) 20 (ackaging T) -15 (utorial,) -400 (version) ( 1.27)] TJ";
    const std::vector<std::string> expected = {"Debian", "Packaging", "Tutorial,", "version", "1.27", "Ask", "Tom"};
    for (const char* font : {"Helvetica", "Times-Roman"}) {
        for (int size : {5, 7, 10, 14}) {
            SCOPED_TRACE(std::string(font) + " at " + std::to_string(size) + " px");
            PdfBuilder pdf;
            PageSetup setup;
            setup.resources = std::string("/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /") + font + " >> >>";
            std::string content = "BT /F1 " + std::to_string(size) + " Tf 50.37 700.4 Td " + line + " ET BT /F1 " +
                                  std::to_string(size) + " Tf 60.61 680.2 Td (Ask) Tj " + std::to_string(size * 2.1) +
                                  " 0 Td (Tom) Tj ET";
            pdf.addPage(content, setup);
            std::string path = folivex::testing::makeTestFolder("SpacesFromPositions") + "/line.pdf";
            pdf.write(path);
            auto pages = folivex::testing::captureTextPages(path, 72);
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_EQ(wordsOf(*pages[0]), expected);
        }
    }
}

}  // namespace
}  // namespace folivex::html
