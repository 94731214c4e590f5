#include "platform/ChildProcess.h"

#include "platform/FileDescriptor.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

namespace folivex::platform {

namespace {

constexpr int ChildInputFd = 0;
constexpr int ChildOutputFd = 3;
constexpr auto ReapPoll = std::chrono::milliseconds(1);

Failure cannotStart(const std::string& program, int error) {
    return {FailureKind::CannotRead, "the converter " + program + " could not be started: " + std::strerror(error)};
}

// Between fork and exec only calls that are safe in a child of a process
// with threads: the descriptors put in place, a group of its own, exec.
[[noreturn]] void becomeChild(const char* program, char* const* argv, int input, int output) {
    setpgid(0, 0);
    // Out of the way of descriptors 0 and 3 before they are set.
    int in = fcntl(input, F_DUPFD_CLOEXEC, 10);
    int out = fcntl(output, F_DUPFD_CLOEXEC, 10);
    if (in < 0 || out < 0 || dup2(in, ChildInputFd) < 0 || dup2(out, ChildOutputFd) < 0 ||
        dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        _exit(127);
    execv(program, argv);
    _exit(127);
}

}  // namespace

Result<ChildProcess> ChildProcess::start(const std::string& program, const std::vector<std::string>& arguments) {
    if (access(program.c_str(), X_OK) != 0) return cannotStart(program, errno);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0) return cannotStart(program, errno);
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        int error = errno;
        close(toChild[0]);
        close(toChild[1]);
        return cannotStart(program, error);
    }
    pid_t pid = fork();
    if (pid == 0) becomeChild(program.c_str(), argv.data(), toChild[0], fromChild[1]);
    int error = errno;
    close(toChild[0]);
    close(fromChild[1]);
    if (pid < 0) {
        close(toChild[1]);
        close(fromChild[0]);
        return cannotStart(program, error);
    }
    // Set here too, so that the group exists before anything is sent to it.
    setpgid(pid, pid);
    return ChildProcess(pid, toChild[1], fromChild[0]);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), input_(other.input_), output_(other.output_), status_(other.status_) {
    other.pid_ = -1;
    other.input_ = -1;
    other.output_ = -1;
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !status_) {
        killGroup();
        waitForEnd(std::chrono::milliseconds(0));
    }
    closePipes();
}

void ChildProcess::closePipes() {
    if (input_ >= 0) close(input_);
    if (output_ >= 0) close(output_);
    input_ = output_ = -1;
}

// SIGPIPE held back on this thread for the write, and taken back should
// the write have raised it.
bool ChildProcess::send(std::string_view bytes) const {
    if (input_ < 0) return false;
    sigset_t pipeSignal, before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    bool sent = writeAll(input_, bytes.data(), bytes.size());
    if (!sent && errno == EPIPE) {
        timespec none = {};
        sigtimedwait(&pipeSignal, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return sent;
}

void ChildProcess::signal(int signal) const {
    if (pid_ > 0 && !status_) kill(pid_, signal);
}

void ChildProcess::killGroup() const {
    if (pid_ > 0 && !status_) kill(-pid_, SIGKILL);
}

std::optional<int> ChildProcess::ended() {
    if (status_ || pid_ <= 0) return status_;
    int status = 0;
    pid_t got = waitpid(pid_, &status, WNOHANG);
    if (got == pid_) {
        status_ = status;
        // Anything it started is gone with it.
        kill(-pid_, SIGKILL);
    } else if (got < 0 && errno == ECHILD) {
        status_ = 0;
    }
    return status_;
}

int ChildProcess::waitForEnd(std::chrono::milliseconds patience) {
    auto giveUp = std::chrono::steady_clock::now() + patience;
    while (!ended()) {
        if (std::chrono::steady_clock::now() >= giveUp) killGroup();
        std::this_thread::sleep_for(ReapPoll);
    }
    return *status_;
}

int ChildProcess::finish(std::chrono::milliseconds patience) {
    if (input_ >= 0) close(input_);
    input_ = -1;
    return waitForEnd(patience);
}

size_t ChildProcess::residentBytes() const {
    if (pid_ <= 0 || status_) return 0;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/statm", int(pid_));
    FILE* file = std::fopen(path, "r");
    if (!file) return 0;
    unsigned long size = 0, resident = 0;
    int read = std::fscanf(file, "%lu %lu", &size, &resident);
    std::fclose(file);
    return read == 2 ? size_t(resident) * size_t(sysconf(_SC_PAGESIZE)) : 0;
}

std::string endDescription(int waitStatus) {
    if (WIFSIGNALED(waitStatus)) {
        int number = WTERMSIG(waitStatus);
        const char* name = strsignal(number);
        return "signal " + std::to_string(number) + (name ? std::string(", ") + name : std::string());
    }
    return "exit status " + std::to_string(WEXITSTATUS(waitStatus));
}

}  // namespace folivex::platform
