/*
 * Reads a password typed at the terminal, or the first line of a file, and gives back the text
 * without its line end. EchoOff hides the typing for the length of one read and its destructor
 * puts the terminal back on each way out.
 */
#include "cli/Terminal.h"

#include "cli/ConsoleText.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace folivex::cli {

namespace {

// Turns echo off on a terminal for as long as it lives.
class EchoOff {
public:
    explicit EchoOff(int fd) : fd_(fd) {
        if (tcgetattr(fd_, &saved_) != 0) return;
        termios quiet = saved_;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        // ECHONL still shows the Enter key, so later output starts on a new line.
        quiet.c_lflag |= ECHONL;
        active_ = tcsetattr(fd_, TCSANOW, &quiet) == 0;
    }
    ~EchoOff() {
        // When the settings were not read or changed, saved_ must not be written back.
        if (active_) tcsetattr(fd_, TCSANOW, &saved_);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    int fd_;
    termios saved_{};
    bool active_ = false;
};

std::string withoutLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

}  // namespace

std::optional<std::string> readPasswordFromTerminal(const std::string& prompt) {
    if (!isatty(STDIN_FILENO)) return std::nullopt;
    printText(stderr, prompt);
    std::fflush(stderr);
    EchoOff echoOff(STDIN_FILENO);
    std::string line;
    for (;;) {
        char c = 0;
        ssize_t got = read(STDIN_FILENO, &c, 1);
        if (got < 0 && errno == EINTR) return std::nullopt;  // Ctrl+C
        // Input that ends after some characters still counts as a line; Enter alone gives an empty
        // string, not none.
        if (got <= 0) return line.empty() ? std::nullopt : std::optional<std::string>(line);
        if (c == '\n') return withoutLineEnd(line);
        line += c;
    }
}

std::optional<std::string> readFirstLine(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    // An empty file sets only the fail bit, so it gives an empty string.
    if (in.bad()) return std::nullopt;
    return withoutLineEnd(line);
}

}  // namespace folivex::cli
