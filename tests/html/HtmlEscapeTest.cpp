/*
 * Checks that HTML text is escaped once, even if it already holds references, and that control
 * characters in CSS font names become hex escapes.
 */
#include "html/HtmlEscape.h"

#include <gtest/gtest.h>

using namespace folivex::html;

TEST(HtmlEscapeTest, WritesTheFourSpecialCharactersAsReferences) {
    EXPECT_EQ(escapeHtml("a&b\"c<d>e'f g"), "a&amp;b&quot;c&lt;d&gt;e'f g");
    EXPECT_EQ(escapeHtml("&amp;"), "&amp;amp;");
    EXPECT_EQ(escapeHtml("\xE4\xB8\xAD"), "\xE4\xB8\xAD");
    EXPECT_EQ(escapeHtml(""), "");
}

TEST(HtmlEscapeTest, CssFaceNameKeepsOrdinaryNames) {
    std::string out;
    appendCssFaceName(out, "Times New Roman,Bold-1.2");
    EXPECT_EQ(out, "Times New Roman,Bold-1.2");
    out.clear();
    // The space after each code ends the CSS escape, so a following hex digit is not read into it.
    appendCssFaceName(out, std::string("\x7F\x1F", 2));
    EXPECT_EQ(out, "\\7f \\1f ");
}
