/*
 * Checks how a PDF's outline becomes the script lines of a bookmark tree page. Outline entries or
 * the lines of an outline file turn into items of level, title and page, bookmarkDataLines writes
 * one script line for each, and the page writers set those lines into the HTML. Ordinary outlines
 * are compared with exact text. Random or damaged ones go through a small reader of the script
 * lines, which checks their form and that each parent folder exists before it is used.
 */
#include "job/BookmarkPageText.h"
#include "job/OutlineFile.h"
#include "job/DocumentPages.h"
#include "PageFileReading.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <sstream>

using namespace folivex::job;
using namespace folivex::testing;

namespace {

// Level, title and page. An item becomes a folder only when the next one is deeper, so "Chapter 1"
// is a folder and "Chapter 2", with nothing after it, a plain link.
const std::vector<OutlineItem> fourLineOutline = {
    {0, "Chapter 1", 3}, {1, "Section 1.1", 4}, {1, "Section 1.2", 5}, {0, "Chapter 2", 9}};

// A well-formed double-quoted script string at `at`: only the escapes the
// writer makes, no raw quote, backslash or control character. Moves `at`
// past it.
bool skipScriptString(const std::string& line, size_t& at) {
    // `at` has to stand on the opening quote. On failure it may already have moved, so callers use
    // it only after a true result.
    if (at >= line.size() || line[at] != '"') return false;
    for (++at; at < line.size(); ++at) {
        // Unsigned, so that bytes of 0x80 and up, as in UTF-8 titles, do not turn negative and
        // count as control characters below.
        unsigned char c = static_cast<unsigned char>(line[at]);
        if (c == '"') return ++at, true;
        if (c < 0x20) return false;
        if (c != '\\') continue;
        std::string escape = line.substr(at, 6);
        // Each branch moves one less than the escape's length, since the loop's own ++at takes the
        // last step: \x01 has four characters, so 3 here and 1 there.
        if (escape.starts_with("\\\\")) at += 1;
        else if (escape.size() >= 4 && escape[1] == 'x' && std::isxdigit(static_cast<unsigned char>(escape[2])) &&
                 std::isxdigit(static_cast<unsigned char>(escape[3])))
            at += 3;
        else if (escape == "\\u2028" || escape == "\\u2029") at += 5;
        else return false;
    }
    return false;
}

// "prefix" + script string + rest, with the string replaced by S.
std::string shapeOf(const std::string& line) {
    // Only the first string is replaced; the page number stays for the patterns to read.
    // insDoc(root0, gLnk(2,"Chapter 2", "9")) becomes insDoc(root0, gLnk(2,S, "9")).
    size_t quote = line.find('"');
    size_t after = quote;
    // A line with a malformed string comes back unchanged, with a quote where both patterns want
    // S, and so is reported as malformed.
    if (quote == std::string::npos || !skipScriptString(line, after)) return line;
    return line.substr(0, quote) + "S" + line.substr(after);
}

// Every data line is one of the two formats with a well-formed script string,
// and names only folder variables made by an earlier line.
void expectWellFormedDataLines(const std::string& lines) {
    // The raw strings need the delimiter "re" because the patterns themselves contain )", which
    // would end a plain one. Pages are digits only, so a negative page number does not match.
    static const std::regex folderLine(R"re(root(\d+) = insFld\(root(\d+), gFld\(S, "(\d+)"\)\))re");
    static const std::regex entryLine(R"re(insDoc\(root(\d+), gLnk\(2,S, "(\d+)"\)\))re");
    // root0 is there from the start: the page makes it ahead of the data lines.
    std::set<std::string> made{"0"};
    std::istringstream stream(lines);
    std::string line;
    while (std::getline(stream, line)) {
        std::string shape = shapeOf(line);
        std::smatch match;
        if (std::regex_match(shape, match, folderLine)) {
            EXPECT_EQ(made.count(match[2].str()), 1u) << line;
            // A folder's number is its depth, one more than its parent's. A later folder at the
            // same depth takes over the same variable.
            EXPECT_EQ(std::stoi(match[1].str()), std::stoi(match[2].str()) + 1) << line;
            made.insert(match[1].str());
        } else if (std::regex_match(shape, match, entryLine)) {
            EXPECT_EQ(made.count(match[1].str()), 1u) << line;
        } else {
            ADD_FAILURE() << "malformed data line: " << line.substr(0, 200);
        }
    }
}

}  // namespace

TEST(BookmarkPageTest, DataLinesForFourBookmarksFromPageOne) {
    EXPECT_EQ(bookmarkDataLines(fourLineOutline, 1), "root1 = insFld(root0, gFld(\"Chapter 1\", \"3\"))\n"
                                                     "insDoc(root1, gLnk(2,\"Section 1.1\", \"4\"))\n"
                                                     "insDoc(root1, gLnk(2,\"Section 1.2\", \"5\"))\n"
                                                     "insDoc(root0, gLnk(2,\"Chapter 2\", \"9\"))\n");
}

TEST(BookmarkPageTest, DataLinesCountPagesFromTheStartOfTheRange) {
    // A page is written as page - start + 1: with a start of 4, page 9 gives 6 and page 3, just
    // before the range, gives 0.
    EXPECT_EQ(bookmarkDataLines(fourLineOutline, 4), "root1 = insFld(root0, gFld(\"Chapter 1\", \"0\"))\n"
                                                     "insDoc(root1, gLnk(2,\"Section 1.1\", \"1\"))\n"
                                                     "insDoc(root1, gLnk(2,\"Section 1.2\", \"2\"))\n"
                                                     "insDoc(root0, gLnk(2,\"Chapter 2\", \"6\"))\n");
}

TEST(BookmarkPageTest, TitlesStayInsideTheirScriptStrings) {
    std::vector<OutlineItem> items = {{0, "Say \"hi\" & C:\\dir </script>\x01", 2}};
    std::string line = bookmarkDataLines(items, 1);
    // Quotes and angle brackets become entities, the backslash is doubled and the control byte
    // becomes \x01. The ampersand stays as it is, so a title that already holds entities is not
    // escaped twice.
    EXPECT_EQ(line, "insDoc(root0, gLnk(2,\"Say &quot;hi&quot; & C:\\\\dir &lt;/script&gt;\\x01\", \"2\"))\n");
    expectWellFormedDataLines(line);
}

TEST(BookmarkPageTest, LineWithoutSeparatorLinksToPageOne) {
    OutlineItem item;
    ASSERT_TRUE(parseOutlineLine("Just a title", item));
    EXPECT_EQ(bookmarkDataLines({item}, 1), "insDoc(root0, gLnk(2,\"Just a title\", \"1\"))\n");
}

// A bookmark that opens a web address links to it in the whole window, a
// folder too; an address that would run script is left out.
TEST(BookmarkPageTest, UriBookmarksLinkToTheirAddress) {
    folivex::engine::OutlineEntry site{0, "Site", std::nullopt, "https://example.org/?a=\"1\"&b=</script>"};
    folivex::engine::OutlineEntry folder{0, "Folder", std::nullopt, "http://example.org/f"};
    folivex::engine::OutlineEntry child{1, "Child", folivex::engine::OutlineDestination{3}, std::nullopt};
    // The leading space and the mixed case do not hide the scheme. The bookmark itself stays and
    // links to page 1, like one with no destination.
    folivex::engine::OutlineEntry script{0, "Script", std::nullopt, " JavaScript:alert(1)"};
    std::string lines = bookmarkDataLines(bookmarksOf({site, folder, child, script}), 1);
    // Inside an address, quotes and angle brackets become \x escapes, not the entities used in
    // titles. The lines are compared as text because the patterns above know only gLnk(2 and
    // folders without an address.
    EXPECT_EQ(lines, "insDoc(root0, gLnk(1,\"Site\", \"https://example.org/?a=\\x221\\x22&b=\\x3C/script\\x3E\"))\n"
                     "root1 = insFld(root0, gFld(\"Folder\", \"1\", \"http://example.org/f\"))\n"
                     "insDoc(root1, gLnk(2,\"Child\", \"3\"))\n"
                     "insDoc(root0, gLnk(2,\"Script\", \"1\"))\n");
}

TEST(BookmarkPageTest, JumpingLevelsStillNameFoldersAlreadyMade) {
    // An item goes at most one level below the one before it, and the first goes to the top.
    // Levels 3, 0, 2, 7, 1, 0 therefore act as 0, 0, 1, 2, 1, 0.
    std::vector<OutlineItem> items = {{3, "starts deep", 1}, {0, "top", 2},     {2, "jumps two", 3},
                                      {7, "jumps five", 4},  {1, "back up", 5}, {0, "last", 6}};
    std::string lines = bookmarkDataLines(items, 1);
    EXPECT_EQ(lines, "insDoc(root0, gLnk(2,\"starts deep\", \"1\"))\n"
                     "root1 = insFld(root0, gFld(\"top\", \"2\"))\n"
                     "root2 = insFld(root1, gFld(\"jumps two\", \"3\"))\n"
                     "insDoc(root2, gLnk(2,\"jumps five\", \"4\"))\n"
                     "insDoc(root1, gLnk(2,\"back up\", \"5\"))\n"
                     "insDoc(root0, gLnk(2,\"last\", \"6\"))\n");
    expectWellFormedDataLines(lines);
}

TEST(BookmarkPageTest, BadOutlineFilesStillGiveWellFormedPages) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes;
    for (int i = 0; i < 30000; ++i) {
        int pick = random() % 8;
        // Tabs, line ends, commas and now and then a whole "<>," separator are mixed in often
        // enough for levels, titles and page numbers to turn up among the noise.
        bytes += pick == 0 ? '\t' : pick == 1 ? '\n' : pick == 2 ? ',' : static_cast<char>(random() & 0xFF);
        if (random() % 50 == 0) bytes += "<>,";
    }
    // After the noise come a very deep level, page numbers that are too large, negative or not
    // numbers, and a long line of half separators.
    const std::string inputs[] = {bytes, std::string(9000, '\t') + "deep<>,1\nnext<>,2\n",
                                  "a<>,99999999999\nb<>,-3\n\t\t\t\tc<>,x\n", std::string(10000, '<') + "\n"};
    int n = 0;
    for (const std::string& content : inputs) {
        std::string path = makeTestFolder("BadOutline" + std::to_string(n++)) + "/outlines.txt";
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // it is read.
        std::ofstream(path, std::ios::binary) << content;
        std::vector<OutlineItem> items;
        readOutlineFile(path, items);
        // Without any items there would be no lines to check and the test would pass on nothing.
        ASSERT_FALSE(items.empty());
        expectWellFormedDataLines(bookmarkDataLines(items, 1));
    }
}

TEST(BookmarkPageTest, PageWithoutBookmarksSaysSo) {
    ConvertOptions options;
    std::string text = bookmarkPageText({}, "My \"file\" <b>", 1, options);
    // The second root0 replaces the first, so the message takes the place of the title. Both must
    // come before initializeDocument() runs.
    EXPECT_TRUE(contains(text, "<script>\nroot0 = gFld(\"My &quot;file&quot; &lt;b&gt;\", \"\")\n"
                               "root0 = gFld(\"Your pdf file doesn't contain bookmarks\", \"\")\n"
                               "</script><script>initializeDocument()</script></head>\n"));
    EXPECT_TRUE(
        text.ends_with("\t<body bgcolor=white  style=\"border-right: 2 solid #CCCCCC\">\n\t</body>\n\t</html>"));
}

TEST(BookmarkPageTest, HeadTakesFontAndColours) {
    ConvertOptions options;
    // The two backgrounds differ, so finding #123456 below shows that the rule takes the page's
    // colour.
    options.page.htmlBackground = Rgb{0x12, 0x34, 0x56};
    options.bookmarksBackground = Rgb{0xFF, 0xFF, 0xFF};
    const struct {
        int font;
        const char* rule;
    } cases[] = {{0, "font: 12px Helvetica, Arial, sans-serif; color"},
                 {2, "font: 12px Courier New, Courier, mono; color"},
                 {4, "font: 12px Geneva, Arial, Helvetica, sans-serif; color"},
                 {5, "font: 12px ; color"},
                 {-1, "font: 12px ; color"}};
    for (const auto& c : cases) {
        options.bookmarkFont = static_cast<BookmarkFont>(c.font);
        std::string text = bookmarkPageText(fourLineOutline, "doc", 1, options);
        EXPECT_TRUE(contains(text, c.rule)) << c.font;
        EXPECT_TRUE(contains(text, "background-color: #123456}\n"));
        EXPECT_TRUE(contains(text, "A:hover {text-decoration: underline; color:#FF0000}\n-->\n</style>\n"));
        EXPECT_TRUE(contains(text, "<!-- Infrastructure code for the tree -->"));
    }
}

TEST(BookmarkPageTest, WrittenPageStartsWithTheByteOrderMark) {
    std::string folder = makeTestFolder("BookmarkPageWritten") + "/";
    ASSERT_TRUE(writeBookmarkPageFromOutline(fourLineOutline, folder, "doc", 1, ConvertOptions{}).ok());
    std::string text = readWholeFile(folder + "pg_bmark.htm");
    // rfind from position 0 can match only at the very start of the text.
    ASSERT_EQ(text.rfind(byteOrderMark, 0), 0u);
    EXPECT_TRUE(
        contains(text, "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<style type=\"text/css\">\n"));
    EXPECT_TRUE(contains(text, "root1 = insFld(root0, gFld(\"Chapter 1\", \"3\"))\n"));
}

TEST(BookmarkPageTest, OutlineItemsBecomeBookmarks) {
    folivex::engine::OutlineEntry top;
    top.title = "Say \"hi\" <now>";
    top.destination = folivex::engine::OutlineDestination{7, 0, 792, 0, 0, 0, true, true, false};
    folivex::engine::OutlineEntry child;
    child.level = 1;
    child.title = "Child";                   // no destination: page 1
    folivex::engine::OutlineEntry untitled;  // no title: no TABs either, so a top-level bookmark
    untitled.level = 3;
    untitled.destination = folivex::engine::OutlineDestination{3};
    folivex::engine::OutlineEntry empty;  // an empty line, skipped
    std::vector<OutlineItem> items = bookmarksOf({top, child, untitled, empty});
    // Four entries give three items: the untitled one is kept for its destination, while the one
    // with neither title nor destination is dropped.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].level, 0);
    EXPECT_EQ(items[0].title, "Say &quot;hi&quot; &lt;now&gt;");
    EXPECT_EQ(items[0].page, 7);
    EXPECT_EQ(items[1].level, 1);
    EXPECT_EQ(items[1].page, 1);
    EXPECT_EQ(items[2].level, 0);
    EXPECT_EQ(items[2].title, "");
    EXPECT_EQ(items[2].page, 3);
}

// Nothing in a title is read as its level, its page or the end of the item.
TEST(BookmarkPageTest, TitlesAreKeptWhole) {
    // The level and page come from the entry's own fields, so the tabs do not deepen it and
    // "<>,9,9" does not replace page 4.
    folivex::engine::OutlineEntry tabbed{0, "\t\tTom <>,9,9 \\x3c", folivex::engine::OutlineDestination{4}, {}};
    folivex::engine::OutlineEntry longTitle{1, std::string(5000, 'x'), std::nullopt, {}};
    std::vector<OutlineItem> items = bookmarksOf({tabbed, longTitle});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].level, 0);
    EXPECT_EQ(items[0].page, 4);
    std::string lines = bookmarkDataLines(items, 1);
    // The long title is one level deeper, which makes this one a folder. Its backslash is doubled,
    // so the script shows \x3c as text and does not read it as an escape.
    EXPECT_TRUE(lines.starts_with("root1 = insFld(root0, gFld(\"\\x09\\x09Tom &lt;&gt;,9,9 \\\\x3c\", \"4\"))\n"))
        << lines.substr(0, 100);
    EXPECT_EQ(items[1].title, longTitle.title);
    EXPECT_EQ(items[1].page, 1);
}

TEST(BookmarkPageTest, WithoutAnOutlineTheTreeSaysThereAreNoBookmarks) {
    EXPECT_TRUE(bookmarksOf({}).empty());
    std::string folder = makeTestFolder("BookmarkPageNoOutline") + "/";
    // A missing outline is no error: the page is still written and the call succeeds.
    ASSERT_TRUE(writeBookmarkPage({}, folder, "doc", 1, 3, ConvertOptions{}).ok());
    std::string text = readWholeFile(folder + "pg_bmark.htm");
    EXPECT_TRUE(contains(
        text, "root0 = gFld(\"doc\", \"\")\nroot0 = gFld(\"Your pdf file doesn't contain bookmarks\", \"\")\n"));
}
