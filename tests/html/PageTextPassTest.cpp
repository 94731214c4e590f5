#include "html/PageTextPass.h"
#include "html/RunText.h"
#include "platform/Utf8.h"
#include "tests/html/PageFixtures.h"

#include <gtest/gtest.h>

using namespace folivex;
using namespace folivex::html;
using namespace folivex::html::testing;

namespace {

std::string textBlocksOf(const engine::PageContent& page, int64_t top = 0) {
    FontClassTable classes;
    classes.addStylesOf(page);
    std::string out;
    appendTextBlocks(out, page, classes, top);
    return out;
}

// A block whose text the PDF gives `width` pixels (none: 0).
// A block that ends its line carries a line break.
std::string block(int top, int left, int classNumber, const std::string& text, int width, bool endsLine = false) {
    std::string widthAttribute = width > 0 ? " data-w=\"" + std::to_string(width) + "\"" : "";
    return "<div style=\"position:absolute;top:" + std::to_string(top) + "px;left:" + std::to_string(left) + "px" +
           "\"><nobr><span class=\"ft" + std::to_string(classNumber) + "\"" + widthAttribute + ">" + text +
           (endsLine ? "</span><br></nobr></div>\n" : "</span></nobr></div>\n");
}

struct BlockCase {
    const char* name;
    Glyph second;
    std::string expected;
};

}  // namespace

TEST(PageTextPassTest, JoinsNeighboursAndPutsSpacesInWideGaps) {
    // The first glyph: A at x 100, baseline 100, size 20, advance 10.
    Glyph a{u"A", 100};
    Glyph bold = {u"B", 112};
    bold.bold = 1;
    Glyph below = {u"B", 112, 120};
    Glyph within = {u"B", 112, 119};
    Glyph bigger = {u"B", 112};
    bigger.size = 21;
    Glyph otherFace = {u"B", 112};
    otherFace.face = "Times";
    Glyph otherColor = {u"B", 112};
    otherColor.color = 0xFF;
    Glyph back = {u"B", 100};
    const BlockCase cases[] = {
        {"gap of 2 joins without space", {u"B", 112}, block(82, 100, 0, "AB", 22, true)},
        {"gap of exactly 3 joins without space", {u"B", 113}, block(82, 100, 0, "AB", 23, true)},
        {"gap of half the size joins with a space", {u"B", 120}, block(82, 100, 0, "A B", 30, true)},
        {"a wider gap opens a block", {u"B", 121}, block(82, 100, 0, "A", 10) + block(82, 121, 0, " B", 10, true)},
        {"51 to the right opens a block", {u"B", 151}, block(82, 100, 0, "A", 10) + block(82, 151, 0, " B", 10, true)},
        {"same x opens a block", back, block(82, 100, 0, "A", 10) + block(82, 100, 0, "B", 10, true)},
        {"baseline size away opens a block", below,
         block(82, 100, 0, "A", 10, true) + block(102, 112, 0, "B", 10, true)},
        {"baseline less than size away joins", within, block(82, 100, 0, "AB", 22, true)},
        {"other size opens a block", bigger, block(82, 100, 0, "A", 10) + block(81, 112, 1, "B", 10, true)},
        {"other face opens a block", otherFace, block(82, 100, 0, "A", 10) + block(82, 112, 1, "B", 10, true)},
        {"other colour opens a block", otherColor, block(82, 100, 0, "A", 10) + block(82, 112, 1, "B", 10, true)},
        {"bold glyph stays in the block in its own class", bold,
         block(82, 100, 0, "A<span class=\"ft1\">B</span>", 22, true)},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textBlocksOf(pageOf({a, c.second})), c.expected);
    }
}

// Text of a point or so (the invisible credit line some producers add):
// its glyphs advance less than a pixel, several start on one whole pixel.
TEST(PageTextPassTest, GlyphsNarrowerThanAPixelStayInOneBlock) {
    engine::PageContent page =
        pageOf({{u"a", 100, 100, 0, 1}, {u"b", 100, 100, 0, 1}, {u"c", 101, 100, 0, 1}, {u"d", 101, 100, 0, 1}});
    const double exactX[] = {100.1, 100.7, 101.3, 101.4};  // d: a tenth of its advance on, drawn over c
    for (size_t i = 0; i < 4; ++i) {
        auto& run = std::get<engine::TextRun>(page.elements[i]);
        run.exactX = exactX[i];
        run.exactAdvance = 0.6;
    }
    EXPECT_EQ(textBlocksOf(page),
              "<div style=\"position:absolute;top:101px;left:100px\"><nobr><span class=\"ft0\" data-w=\"1.8\">abc"
              "</span></nobr></div>\n<div style=\"position:absolute;top:101px;left:101px\"><nobr><span class=\"ft0\" "
              "data-w=\"0.6\">d</span><br></nobr></div>\n");
}

TEST(PageTextPassTest, GlyphDrawnTwiceOnTheSameSpotIsWrittenOnce) {
    Glyph a{u"A", 100};
    Glyph b{u"B", 110};
    // The copy cannot carry on A's block (no step to the right); the block it
    // opens starts with what follows it.
    EXPECT_EQ(textBlocksOf(pageOf({a, a, b})), block(82, 100, 0, "A", 10) + block(82, 110, 0, "B", 10, true));
    // Another text on the same spot is not a duplicate.
    Glyph other{u"C", 100};
    EXPECT_EQ(textBlocksOf(pageOf({a, other})), block(82, 100, 0, "A", 10) + block(82, 100, 0, "C", 10, true));
    // A copy with nothing after it leaves an empty block.
    EXPECT_EQ(textBlocksOf(pageOf({a, a})), block(82, 100, 0, "A", 10) + block(82, 100, 0, "", 0, true));
}

TEST(PageTextPassTest, LastRunWrittenCarriesAcrossBlocks) {
    // A new block 60 to the right: the end of A is at 110, so the gap is 50.
    Glyph a{u"A", 100};
    Glyph far{u"B", 160, 100};
    far.size = 10;  // another size opens a block; the space test uses A's size
    EXPECT_EQ(textBlocksOf(pageOf({a, far})), block(82, 100, 0, "A", 10) + block(92, 160, 1, " B", 10, true));
}

// White space at either end of a block is dropped by the browser: a block
// starts at its first visible run and its width ends with its last one.
TEST(PageTextPassTest, WidthCoversTheVisibleTextOnly) {
    Glyph a{u"A", 100};
    Glyph space{u" ", 110};
    Glyph b{u"B", 120};
    Glyph trailing{u" ", 130};
    EXPECT_EQ(textBlocksOf(pageOf({space, b})), block(82, 120, 0, "B", 10, true));
    EXPECT_EQ(textBlocksOf(pageOf({a, space, b, trailing})), block(82, 100, 0, "A B ", 30, true));
    EXPECT_EQ(textBlocksOf(pageOf({space})), block(82, 110, 0, " ", 0, true));
}

TEST(PageTextPassTest, RotatedTextIsLeftToTheBackground) {
    Glyph rotated{u"R", 100};
    rotated.orientation = 900;
    engine::PageContent page = pageOf({rotated});
    FontClassTable classes;
    classes.addStylesOf(page);
    EXPECT_TRUE(classes.entries().empty());
    EXPECT_EQ(textBlocksOf(page), "");
    // A rotated run between two glyphs breaks the block.
    EXPECT_EQ(textBlocksOf(pageOf({{u"A", 100}, rotated, {u"B", 110}})),
              block(82, 100, 0, "A", 10, true) + block(82, 110, 0, "B", 10, true));
}

TEST(PageTextPassTest, TopsAreOffsetByTheRunningTop) {
    EXPECT_EQ(textBlocksOf(pageOf({{u"A", 100}}), 1010), block(1092, 100, 0, "A", 10, true));
}

TEST(PageTextPassTest, TextIsEscapedAndWrittenAsUtf8) {
    EXPECT_EQ(textBlocksOf(pageOf({{u"<", 100}, {u"&", 110}, {u"\"", 120}, {u">", 130}, {u"'", 140}})),
              block(82, 100, 0, "&lt;&amp;&quot;&gt;'", 50, true));
    EXPECT_EQ(textBlocksOf(pageOf({{u"\u00e9", 100}, {u"\u4e2d", 110}, {u"\U0001D11E", 120}})),
              block(82, 100, 0, "\xC3\xA9\xE4\xB8\xAD\xF0\x9D\x84\x9E", 30, true));
    // A ligature: one run of two code units.
    EXPECT_EQ(textBlocksOf(pageOf({{u"fi", 100}})), block(82, 100, 0, "fi", 10, true));
}

TEST(RunTextTest, ConvertsTheRunsCodeUnits) {
    engine::TextRun run;
    run.text = u"AB";
    EXPECT_EQ(runTextBytes(run), "AB");
    run.text.clear();
    EXPECT_EQ(runTextBytes(run), "");
    // Written up to the first zero byte.
    run.text = std::u16string(u"A\0B", 3);
    EXPECT_EQ(runTextBytes(run), "A");
    // An unpaired surrogate becomes the replacement character.
    EXPECT_EQ(platform::utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
}

TEST(RunTextTest, WideQuotesFoldToPlainOnes) {
    const std::pair<std::string, std::string> cases[] = {
        {"\xA1\xB0", "\""}, {"\xA1\xA7zz", "\""}, {"\xA1\xA8", "\""},       {"\xA1\xB1", "\""},
        {"\xA1\xAE", "'"},  {"\xA1\xAF", "'"},    {"\xA1\xB2", "\xA1\xB2"}, {"A", "A"},
    };
    for (const auto& [bytes, folded] : cases) {
        std::string text = bytes;
        foldWideQuotes(text);
        EXPECT_EQ(text, folded);
    }
}
