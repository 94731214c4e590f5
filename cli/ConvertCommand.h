// folivex-convert [OPTION]... FILE.pdf...
#pragma once

namespace folivex::cli {

// Exit status: 0 every file converted, 1 a file was not converted, 2 usage
// error, 130 stopped.
inline constexpr int ExitConverted = 0;
inline constexpr int ExitNotConverted = 1;
inline constexpr int ExitUsage = 2;
inline constexpr int ExitStopped = 130;

int runConvert(int argc, char** argv);

}  // namespace folivex::cli
