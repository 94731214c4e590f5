// A program run as a child process that is spoken to over two pipes: one
// it reads as its standard input, one it writes as descriptor 3; its
// standard output goes where this process's standard error goes, so that
// nothing it prints can be taken for a message. It runs in a process group
// of its own: what it starts goes when it is killed, and Ctrl+C on the
// terminal reaches only this process.
#pragma once

#include "platform/Result.h"

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folivex::platform {

class ChildProcess {
public:
    // Starts `program` with `arguments` (its name first). The failure says why.
    static Result<ChildProcess> start(const std::string& program, const std::vector<std::string>& arguments);

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    // Kills and reaps a child still running.
    ~ChildProcess();

    // Writes all of `bytes` to what the child reads; false once it is gone
    // (never SIGPIPE).
    bool send(std::string_view bytes) const;
    int output() const { return output_; }  // what the child writes
    pid_t pid() const { return pid_; }

    // Sends `signal` to the child alone, or to its whole group.
    void signal(int signal) const;
    void killGroup() const;
    // The child's wait status once it has ended; none while it runs.
    std::optional<int> ended();
    // Waits for the end, killing the group after `patience`.
    int waitForEnd(std::chrono::milliseconds patience);
    // Closes what the child reads, which tells it to end, and waits for
    // that as waitForEnd does.
    int finish(std::chrono::milliseconds patience);
    // The bytes of memory the child has in use (resident), 0 once gone.
    size_t residentBytes() const;

private:
    ChildProcess(pid_t pid, int input, int output) : pid_(pid), input_(input), output_(output) {}
    void closePipes();

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::optional<int> status_;
};

// "signal 11, Segmentation fault" or "exit status 3", for a wait status.
std::string endDescription(int waitStatus);

}  // namespace folivex::platform
