// A pseudo-terminal for tests that print to a terminal: isatty() is true for
// its terminal side, and what is written there is read back, byte for byte
// (raw mode: no line end is turned into CR LF).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace folivex::test {

class PseudoTerminal {
public:
    PseudoTerminal() {
        reader_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (reader_ < 0 || grantpt(reader_) != 0 || unlockpt(reader_) != 0) return;
        const char* name = ptsname(reader_);
        if (name != nullptr) terminal_ = open(name, O_RDWR | O_NOCTTY);
        termios raw{};
        if (terminal_ >= 0 && tcgetattr(terminal_, &raw) == 0) {
            cfmakeraw(&raw);
            tcsetattr(terminal_, TCSANOW, &raw);
        }
    }
    ~PseudoTerminal() {
        if (terminal_ >= 0) close(terminal_);
        if (reader_ >= 0) close(reader_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool ok() const { return terminal_ >= 0; }
    // The side a program prints to.
    int terminal() const { return terminal_; }

    // Everything written to the terminal side so far.
    std::string written() {
        std::string text;
        pollfd ready{reader_, POLLIN, 0};
        char buffer[4096];
        while (poll(&ready, 1, 100) > 0 && (ready.revents & POLLIN) != 0) {
            ssize_t got = read(reader_, buffer, sizeof buffer);
            if (got <= 0) break;
            text.append(buffer, size_t(got));
        }
        return text;
    }

private:
    int reader_ = -1;
    int terminal_ = -1;
};

}  // namespace folivex::test
