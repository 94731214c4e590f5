#include "cli/ConsoleText.h"

#include "PseudoTerminal.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace folivex::cli;

TEST(ConsoleTextTest, ControlCharactersBecomeVisibleEscapes) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain name.pdf", "plain name.pdf"},
        {"\x1b]0;owned\x07.pdf", "\\x1b]0;owned\\x07.pdf"},  // OSC: retitles the window
        {"\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},                // CSI: clears the screen
        {std::string("tab\tline\nreturn\rnul\0del\x7f", 24), "tab\\x09line\\x0areturn\\x0dnul\\x00del\\x7f"},
        {"c1 \xC2\x9B"
         "31m \xC2\x85",
         "c1 \\u009b31m \\u0085"},  // C1 controls as code points
        {"raw \x9B"
         "31m \xE9t\xE9",
         "raw \\x9b31m \\xe9t\\xe9"},  // bytes that are not UTF-8
        {"caf\xC3\xA9 \xE6\xBC\xA2 \xF0\x9F\x93\x84 \xC2\xA0", "caf\xC3\xA9 \xE6\xBC\xA2 \xF0\x9F\x93\x84 \xC2\xA0"},
        {"cut \xE6\xBC", "cut \\xe6\\xbc"},  // a sequence the text ends inside
        {"C:\\dir\\x1b", "C:\\dir\\x1b"},    // backslashes stay
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(visibleControls(text), shown) << shown;
}

// On a terminal the text is escaped, the line end is not; a file gets the
// bytes as they are.
TEST(ConsoleTextTest, EscapesOnlyOnATerminal) {
    folivex::test::PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ok());
    std::FILE* onTerminal = fdopen(dup(terminal.terminal()), "w");
    ASSERT_NE(onTerminal, nullptr);
    printLine(onTerminal, "a\x1b[31mb");
    printText(onTerminal, "c\r");
    std::fclose(onTerminal);
    EXPECT_EQ(terminal.written(), "a\\x1b[31mb\nc\\x0d");

    std::FILE* file = std::tmpfile();
    printLine(file, "a\x1b[31mb");
    printText(file, formatText("%s %d", "c\r", 42));
    std::rewind(file);
    char buffer[64] = {};
    size_t got = std::fread(buffer, 1, sizeof buffer, file);
    std::fclose(file);
    EXPECT_EQ(std::string(buffer, got), "a\x1b[31mb\nc\r 42");
}
