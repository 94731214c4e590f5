// Reading secrets: from the terminal without echo, or from a file.
#pragma once

#include <optional>
#include <string>

namespace folivex::cli {

// Prints `prompt` on stderr and reads one line from stdin with echo off.
// None when stdin is not a terminal, at end of input or when interrupted.
std::optional<std::string> readPasswordFromTerminal(const std::string& prompt);
// The first line of `path`, without its line end; none when unreadable.
std::optional<std::string> readFirstLine(const std::string& path);

}  // namespace folivex::cli
