/*
 * Checks how a link target turns into an href and how a page's link areas turn into absolutely
 * placed anchors in the HTML. The first tests go through linkHref by way of hrefOf, covering page
 * numbering, file extensions and refused schemes. The later ones hand whole link lists to
 * appendLinkLayer and compare the written text exactly, so a change in attribute order, escaping
 * or line ends fails them. Page targets count from the first converted page, which is why a first
 * page goes along with each call.
 */
#include "html/LinkAreas.h"
#include "html/PageImageElement.h"

#include <gtest/gtest.h>

using namespace folivex;
using namespace folivex::html;
using engine::LinkKind;
using engine::LinkTarget;

namespace {

// Both the folder and the extension of page links come from this path, since page files lie side
// by side and are named alike.
const std::string PagePath = "/out/doc/pg_0001.htm";

LinkTarget page(int32_t number) { return {LinkKind::Page, number, {}, false}; }
LinkTarget uri(std::string text) { return {LinkKind::Uri, 0, std::move(text), false}; }

// Folds the three outcomes of linkHref into one string, so that a single comparison covers them:
// no href at all, an href within the frame, and one marked external, which the link layer writes
// with target="_top".
std::string hrefOf(const LinkTarget& target, int firstPage = 1) {
    std::optional<LinkHref> href = linkHref(target, PagePath, firstPage);
    if (!href) return "<left out>";
    return href->href + (href->external ? " (whole window)" : "");
}

}  // namespace

// A page's file number is its page number less the first page, plus one: page 7 with first page 5
// gives 7 - 5 + 1 = 3, so pg_0003. Numbers are padded to four digits, and longer ones such as
// 12345 keep all their digits.
TEST(LinkHrefTest, EachKindOfTargetLeadsWhereItSays) {
    struct Case {
        LinkTarget target;
        int firstPage;
        std::string href;
    };
    const Case cases[] = {
        {page(7), 5, "pg_0003.htm"},
        {page(1), 1, "pg_0001.htm"},
        {page(12345), 1, "pg_12345.htm"},
        // Before the converted range, or not in the page tree: no file to go to.
        {page(4), 5, "<left out>"},
        {page(0), 1, "<left out>"},
        {{LinkKind::Unresolved, 0, {}, false}, 1, "<left out>"},
        {uri("http://example.org/a?b=1&c=2"), 1, "http://example.org/a?b=1&c=2 (whole window)"},
        {uri(""), 1, "<left out>"},
        {{LinkKind::File, 0, "other.pdf", false}, 1, "other.pdf (whole window)"},
        {{LinkKind::File, 0, "notes.txt", true}, 1, "notes.txt (whole window)"},
        {{LinkKind::NamedFile, 0, "chapter2.pdf", false}, 1, "chapter2.pdf (whole window)"},
    };
    for (const Case& c : cases) EXPECT_EQ(hrefOf(c.target, c.firstPage), c.href) << engine::linkTargetText(c.target);
    // The extension is copied from the path of the linking page, even when there is none.
    EXPECT_EQ(linkHref(page(3), "/out/doc/pg_0001.html", 1)->href, "pg_0003.html");
    EXPECT_EQ(linkHref(page(3), "/out/doc/pg_0001", 1)->href, "pg_0003");
}

// The scheme is recognised whatever its case, and also with blanks or control characters before it
// or tabs and line breaks inside it, as browsers drop those when they read a URL.
TEST(LinkHrefTest, TargetsThatRunScriptAreLeftOut) {
    const char* unsafe[] = {"javascript:alert(1)", "JavaScript:alert(1)", "  \x01\tjavascript:x", "java\tscript:x",
                            "vbscript:msgbox",     "DATA:text/html,<b>",  "jav\nascript:x"};
    for (const char* target : unsafe) EXPECT_EQ(hrefOf(uri(target)), "<left out>") << target;
    // File targets go through the same check as URI targets, because both end up in an href.
    EXPECT_EQ(hrefOf({LinkKind::File, 0, "javascript:alert(1)", true}), "<left out>");
    // Near misses that must stay links: the word comes later in the address, or is just the start
    // of a longer scheme, as in datafile.
    const char* safe[] = {"https://x.org/javascript:", "mailto:a@b.c", "datafile:x", "/data:x", "my javascript:x"};
    for (const char* target : safe) EXPECT_NE(hrefOf(uri(target)), "<left out>") << target;
}

TEST(PageImageTest, ImageWithAlternativeText) {
    std::string out;
    // The src holds the file name without its folder, with & and the quote escaped; 1010 becomes
    // the top and 3 the page in the alternative text.
    appendBackgroundImage(out, {"/out/doc/a&b\".png", 600, 800, 1010, 3});
    EXPECT_EQ(out, "<div style=\"position:absolute;top:1010px;left:0\"><img width=\"600\" height=\"800\" "
                   "alt=\"Page 3\" src=\"a&amp;b&quot;.png\"></div>\n");
}

TEST(LinkLayerTest, AreasBecomeEscapedLinksCutToThePage) {
    // The edges are given as left, right, top, bottom: 10, 110, 20, 40 is written as left 10, top
    // 20, width 100, height 20. The fourth area runs from -50 to 30 across and 790 to 900 down;
    // cut to the 600 x 800 page it keeps left 0, width 30, top 790, height 10. Areas with nothing
    // left after the cut are dropped.
    engine::LinkList links = {
        {10, 110, 20, 40, page(7)},
        {0, 5, 6, 7, uri("javascript:alert(document.cookie)")},
        {1, 2, 3, 4, uri("http://x.org/?a=1&b=\"2\"<>")},
        {-50, 30, 790, 900, page(5)},           // reaches over the page's edges
        {700, 900, 10, 20, page(5)},            // wholly to the right of the page
        {10, 20, -40, -10, uri("http://a.b")},  // wholly above it
        {10, 10, 20, 30, page(5)},              // no width
    };
    std::string out;
    appendLinkLayer(out, {&links, 600, 800, PagePath, 5});
    EXPECT_EQ(out,
              "<a href=\"pg_0003.htm\" style=\"position:absolute;left:10px;top:20px;width:100px;height:20px\"></a>\n"
              "<a href=\"http://x.org/?a=1&amp;b=&quot;2&quot;&lt;&gt;\" target=\"_top\" "
              "style=\"position:absolute;left:1px;top:3px;width:1px;height:1px\"></a>\n"
              "<a href=\"pg_0001.htm\" style=\"position:absolute;left:0px;top:790px;width:30px;height:10px\"></a>\n");
}

// In the single document a page link leads to the anchor at its page's
// top, and the areas lie where their page does.
TEST(LinkLayerTest, TheSingleDocumentLinksToPageAnchors) {
    // The page's top of 1620 is added to each area, so 20 becomes 1640 and 3 becomes 1623. Page 4
    // lies before first page 5 and gets neither an anchor nor a link, so no link points at a
    // missing id.
    engine::LinkList links = {{10, 110, 20, 40, page(7)}, {10, 110, 50, 60, page(4)}, {1, 2, 3, 4, uri("http://a.b")}};
    std::string out;
    appendPageAnchor(out, 6, 5, 1620);
    appendPageAnchor(out, 4, 5, 0);  // before the range: none
    appendLinkLayer(out, {&links, 600, 800, PagePath, 5, 1620, PageLinkForm::Anchor});
    EXPECT_EQ(out,
              "<div id=\"pg_0002\" style=\"position:absolute;left:0;top:1620px\"></div>\n"
              "<a href=\"#pg_0003\" style=\"position:absolute;left:10px;top:1640px;width:100px;height:20px\"></a>\n"
              "<a href=\"http://a.b\" target=\"_top\" "
              "style=\"position:absolute;left:1px;top:1623px;width:1px;height:1px\"></a>\n");
}

TEST(LinkLayerTest, ThousandsOfLinksAreAllWritten) {
    engine::LinkList links;
    // Every area keeps some width and height on the page, even at left 599 where one pixel
    // remains, and pages 1 to 9 all have files, so none of the 5000 may be dropped.
    for (int i = 0; i < 5000; ++i) links.push_back({i % 600, i % 600 + 5, i % 800, i % 800 + 5, page(1 + i % 9)});
    std::string out;
    appendLinkLayer(out, {&links, 600, 800, PagePath, 1});
    size_t count = 0;
    for (size_t at = out.find("<a "); at != std::string::npos; at = out.find("<a ", at + 1)) ++count;
    EXPECT_EQ(count, 5000u);
}
