/*
 * Checks that filling a placeholder changes nothing else in a script, and that the navigation and
 * bookmark scripts leave their generators already filled. A table drives the first check; the
 * second searches the finished text.
 */
#include "job/BookmarkTreeScript.h"
#include "job/NavigationScript.h"
#include "job/ScriptPlaceholders.h"

#include <gtest/gtest.h>

namespace folivex::job {
namespace {

TEST(ScriptPlaceholdersTest, EveryOccurrenceIsReplacedAndTheRestKept) {
    struct Case {
        std::string_view script, expected;
    } cases[] = {
        {"a = __X__;", "a = 12;"},       {"__X__ + __X__", "12 + 12"}, {"no splice here", "no splice here"}, {"", ""},
        {"__X_ __X__X__", "__X_ 12X__"},
    };
    // In the last case "__X_ " stays, "__X__" becomes 12, and the search goes on behind it, so
    // "X__" is left over.
    for (const Case& c : cases) EXPECT_EQ(fillPlaceholder(c.script, "__X__", "12"), c.expected) << c.script;
}

TEST(ScriptPlaceholdersTest, GeneratedScriptsCarryTheirValuesAndNoPlaceholder) {
    std::string bar = navigationScriptBlocks(37);
    EXPECT_NE(bar.find("\tlastpage = 37;\n"), std::string::npos);
    std::string startUp = navigationStartUpScript("pg_bmark.htm");
    EXPECT_NE(startUp.find("urlname = new String(\"pg_bmark.htm\");"), std::string::npos);
    for (const std::string& text : {bar, startUp, bookmarkTreeScript()})
        EXPECT_EQ(text.find("__FOLIVEX_"), std::string::npos);
}

}  // namespace
}  // namespace folivex::job
