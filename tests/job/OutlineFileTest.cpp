/*
 * Checks how outline text becomes a list of items: leading tabs give the level, the text before
 * the first <> the title, and the first field after it the page. Some tests send a whole file
 * through readOutlineFile, others a single line through parseOutlineLine. Malformed input is
 * expected to give fallback values rather than an error.
 */
#include "job/OutlineFile.h"
#include "PageFileReading.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <random>

using namespace folivex::job;
using namespace folivex::testing;

namespace {

// Binary mode keeps line ends and random bytes as given. The temporary stream closes at the end of
// its statement, so the content is written out before the path is returned.
std::string writeOutline(const std::string& name, const std::string& content) {
    std::string path = makeTestFolder("OutlineFile_" + name) + "/outlines.txt";
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::vector<OutlineItem> readOutlineText(const std::string& name, const std::string& content) {
    std::vector<OutlineItem> items;
    int count = readOutlineFile(writeOutline(name, content), items);
    EXPECT_EQ(count, static_cast<int>(items.size()));
    return items;
}

}  // namespace

TEST(OutlineFileTest, ReadsLevelsTitlesAndPages) {
    // Five lines give four items, because the empty one is passed over. Line ends may be \n or
    // \r\n, and numbers after the page are ignored.
    auto items = readOutlineText("four", "Intro<>,3,0,792,0,0,0,0,1,0\n\tPart \"A\" & <b><>,4,1,2\r\n"
                                         "\tPart B<>,5\n\nEnd<>,9,0,0,0,0,0,0,0,0\n");
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].level, 0);
    EXPECT_EQ(items[0].title, "Intro");
    EXPECT_EQ(items[0].page, 3);
    EXPECT_EQ(items[1].level, 1);
    // Quotes and angle brackets are escaped for HTML, but an ampersand stays as it is.
    EXPECT_EQ(items[1].title, "Part &quot;A&quot; & &lt;b&gt;");
    EXPECT_EQ(items[1].page, 4);
    EXPECT_EQ(items[2].page, 5);
    EXPECT_EQ(items[3].title, "End");
    EXPECT_EQ(items[3].level, 0);
}

TEST(OutlineFileTest, PageTextRules) {
    // A missing or empty page field gives page 1, while one without leading digits gives 0. Digits
    // are read up to the first other character, so "12xy" gives 12, and numbers too large for an
    // int stop at its limits.
    const struct {
        const char* line;
        const char* title;
        int level;
        int page;
    } cases[] = {
        {"No separator at all", "No separator at all", 0, 1},
        {"\t\tDeep without page", "Deep without page", 2, 1},
        {"Empty page<>,", "Empty page", 0, 1},
        {"Empty field<>,,5", "Empty field", 0, 1},
        {"Letters<>,abc,1", "Letters", 0, 0},
        {"Leading digits<>,12xy", "Leading digits", 0, 12},
        {"Negative<>,-5", "Negative", 0, -5},
        {"Absurd<>,99999999999999999999", "Absurd", 0, INT_MAX},
        {"Absurdly low<>,-99999999999999999999", "Absurdly low", 0, INT_MIN},
        {"Two<>,7<>,8", "Two", 0, 7},
        {"<>,6", "", 0, 6},
        {"Mac\rline<>,2", "Macline", 0, 2},
    };
    for (const auto& c : cases) {
        OutlineItem item;
        ASSERT_TRUE(parseOutlineLine(c.line, item)) << c.line;
        EXPECT_EQ(item.title, c.title) << c.line;
        EXPECT_EQ(item.level, c.level) << c.line;
        EXPECT_EQ(item.page, c.page) << c.line;
    }
    OutlineItem item;
    EXPECT_FALSE(parseOutlineLine("\r\n", item));
}

// The first piece is the tab and 4094 letters; having no separator, it gets page 1. The remaining
// 906 letters and "<>,12" form a second item with page 12.
TEST(OutlineFileTest, LongLinesAreReadInPiecesOf4095Bytes) {
    std::string longTitle(5000, 'x');
    auto items = readOutlineText("long", "\t" + longTitle + "<>,12\nNext<>,2\n");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].title, std::string(4094, 'x'));
    EXPECT_EQ(items[0].level, 1);
    EXPECT_EQ(items[0].page, 1);
    EXPECT_EQ(items[1].title, std::string(5000 - 4094, 'x'));
    EXPECT_EQ(items[1].page, 12);
    EXPECT_EQ(items[2].title, "Next");
}

TEST(OutlineFileTest, MissingFileGivesNoItems) {
    // Starts with a stale item to show that the list is emptied even when the file cannot be
    // opened.
    std::vector<OutlineItem> items{{0, "stale", 1}};
    EXPECT_EQ(readOutlineFile("/nonexistent/outlines.txt", items), 0);
    EXPECT_TRUE(items.empty());
}

TEST(OutlineFileTest, AnyBytesGiveItemsWithoutBreakingLines) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(20261214);
    std::string bytes(20000, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    auto items = readOutlineText("bytes", bytes);
    EXPECT_FALSE(items.empty());
    for (const OutlineItem& item : items) {
        EXPECT_EQ(item.title.find('"'), std::string::npos);
        EXPECT_EQ(item.title.find('<'), std::string::npos);
        EXPECT_EQ(item.title.find('\n'), std::string::npos);
        EXPECT_EQ(item.title.find('\r'), std::string::npos);
        // A piece has at most 4095 bytes, and a quote grows to the six characters of &quot;, so
        // the limit is 24570.
        EXPECT_LE(item.title.size(), 4095u * 6);
    }
}
