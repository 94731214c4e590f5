// The one way the command line prints. Text it prints holds outside text
// (file names, outline titles, the text of pages, messages that quote
// them), and on a terminal a control character in it acts instead of
// showing: ESC starts sequences that move the cursor, clear the screen or
// retitle the window. So when the stream is a terminal every control
// character is printed as a visible escape. Output to a file or a pipe keeps
// its bytes as they are, for the programs that read it (a result path taken
// by a script, `--inspect` output, which escapes its own format's
// separators where it needs to; the JSON report escapes on its own).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace folivex::cli {

// `text` with every C0 control character (TAB and line breaks too) and DEL
// as "\x" and two lower-case hexadecimal digits ("\x1b" for ESC), every C1
// control character (U+0080 to U+009F) as "\u" and four ("\u009b"), and
// every byte that is not part of well-formed UTF-8 as "\x" and two, so that
// a terminal that takes single bytes 0x80 to 0x9F as controls is safe too.
// Everything else, backslashes among it, stays.
std::string visibleControls(std::string_view text);

// Writes `text` to `stream` with visibleControls when the stream is a
// terminal, as it is otherwise.
void printText(std::FILE* stream, std::string_view text);
// The same, then a line end (the one line end that is never escaped).
void printLine(std::FILE* stream, std::string_view text);

// printf's formatting into a string, for printLine.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace folivex::cli
