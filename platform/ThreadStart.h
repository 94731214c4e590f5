// Where the program starts its threads. A start fails, throwing
// std::system_error as std::thread does, when the system has no thread left
// to give (a process limit such as RLIMIT_NPROC, a container's pids limit);
// every caller then does its work on fewer threads, down to its own. Tests
// make starts fail on purpose, to see that they do.
#pragma once

#include <thread>
#include <utility>

namespace folivex::platform {

// Throws std::system_error (resource_unavailable_try_again) while starts are
// refused; returns otherwise.
void throwIfThreadsRefused();

// Runs `work` on a new thread of type Thread (std::thread, std::jthread).
template <class Thread = std::thread, class Work>
Thread startThread(Work&& work) {
    throwIfThreadsRefused();
    return Thread(std::forward<Work>(work));
}

// Whether a thread may be started now; for the starts that go through Qt,
// which reports a failure by not running the thread rather than throwing.
bool threadsMayStart();

// While one lives, every start fails as when the system has no thread left
// to give. For tests; threads already running carry on.
class RefusedThreads {
public:
    RefusedThreads();
    ~RefusedThreads();
    RefusedThreads(const RefusedThreads&) = delete;
    RefusedThreads& operator=(const RefusedThreads&) = delete;
};

}  // namespace folivex::platform
