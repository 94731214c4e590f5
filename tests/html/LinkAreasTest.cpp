#include "html/ImageMap.h"

#include <gtest/gtest.h>

using namespace folivex;
using namespace folivex::html;

namespace {

const std::string PagePath = "/out/doc/pg_0001.htm";

std::string hrefOf(const std::string& target, int firstPage = 1) {
    return linkHref(target, PagePath, firstPage).value_or("<left out>");
}

}  // namespace

TEST(LinkHrefTest, PageLinksNameTheFileCountedFromTheFirstConvertedPage) {
    EXPECT_EQ(hrefOf("actionGoTo:7", 5), "pg_0003.htm");
    EXPECT_EQ(hrefOf("actionGoTo:1", 1), "pg_0001.htm");
    EXPECT_EQ(hrefOf("actionGoTo:12345", 1), "pg_12345.htm");
    EXPECT_EQ(hrefOf("actionGoTo:7abc", 1), "pg_0007.htm");
    // Every occurrence of the prefix is removed before the number is read.
    EXPECT_EQ(hrefOf("actionGoTo:actionGoTo:9", 1), "pg_0009.htm");
    // No digits: page 0, which lies before the range like any earlier page.
    EXPECT_EQ(hrefOf("actionGoTo:", 1), "pg_0000.htm");
    EXPECT_EQ(hrefOf("actionGoTo:2", 5), "pg_0000.htm");
    EXPECT_EQ(hrefOf("actionGoTo:99999999999999999999", 1), "pg_1000000000.htm");
    EXPECT_EQ(linkHref("actionGoTo:3", "/out/doc/pg_0001.html", 1), "pg_0003.html");
    EXPECT_EQ(linkHref("actionGoTo:3", "/out/doc/pg_0001", 1), "pg_0003");
}

TEST(LinkHrefTest, OtherTargetsPassThrough) {
    EXPECT_EQ(hrefOf("actionURI:http://example.org/a?b=1&c=2"), "http://example.org/a?b=1&c=2");
    EXPECT_EQ(hrefOf("actionGoToR:other.pdf"), "actionGoToR:other.pdf");
    EXPECT_EQ(hrefOf("actionLaunch:notes.txt"), "actionLaunch:notes.txt");
    EXPECT_EQ(hrefOf("chapter2.pdf"), "chapter2.pdf");
    EXPECT_EQ(hrefOf(""), "");
}

TEST(LinkHrefTest, TargetsThatRunScriptAreLeftOut) {
    const char* unsafe[] = {
        "actionURI:javascript:alert(1)", "actionURI:JavaScript:alert(1)", "actionURI:  \x01\tjavascript:x",
        "actionURI:java\tscript:x",      "actionURI:vbscript:msgbox",     "actionURI:DATA:text/html,<b>",
        "javascript:alert(1)",           "actionURI:jav\nascript:x",
    };
    for (const char* target : unsafe) EXPECT_FALSE(linkHref(target, PagePath, 1).has_value()) << target;
    const char* safe[] = {"actionURI:https://x.org/javascript:", "actionURI:mailto:a@b.c", "actionURI:datafile:x",
                          "actionURI:/data:x", "actionURI:my javascript:x"};
    for (const char* target : safe) EXPECT_TRUE(linkHref(target, PagePath, 1).has_value()) << target;
}

TEST(ImageMapTest, ImageAloneWithoutLinks) {
    std::string out;
    appendBackgroundImage(out, {"/out/doc/pg_0001.png", 600, 800, 1010, nullptr, PagePath, 1});
    EXPECT_EQ(out, "<div style=\"position:absolute;top:1010;left:0\"><img width=\"600\" height=\"800\" "
                   "src=\"pg_0001.png\"></div>\n");
    engine::LinkList none;
    std::string empty;
    appendBackgroundImage(empty, {"", 600, 800, 0, &none, PagePath, 1});
    EXPECT_EQ(empty, "<div style=\"position:absolute;top:0;left:0\"><img width=\"600\" height=\"800\" "
                     "src=\"\"></div>\n");
}

TEST(ImageMapTest, LinksBecomeEscapedAreasAndUnsafeOnesAreLeftOut) {
    engine::LinkList links = {
        {10, 110, 20, 40, "actionGoTo:7"},
        {0, 5, 6, 7, "actionURI:javascript:alert(document.cookie)"},
        {1, 2, 3, 4, "actionURI:http://x.org/?a=1&b=\"2\"<>"},
    };
    std::string out;
    appendBackgroundImage(out, {"/out/doc/a&b\".png", 600, 800, 0, &links, PagePath, 5});
    EXPECT_EQ(out, "<div style=\"position:absolute;top:0;left:0\"><map name=\"FPMap0\">\n"
                   "<area href=\"pg_0003.htm\" shape=\"rect\" coords=\"10,20,110,40\">\n"
                   "<area href=\"http://x.org/?a=1&amp;b=&quot;2&quot;&lt;&gt;\" shape=\"rect\" coords=\"1,3,2,4\">\n"
                   "</map>\n"
                   "<img width=\"600\" height=\"800\" src=\"a&amp;b&quot;.png\" usemap=\"#FPMap0\"></div>\n");
}
