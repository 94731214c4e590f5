// How much a single page may cost before the engine abandons it: time,
// memory of its records, and how long it may go on once a stop is asked.
// A page from a stranger can hold content that never seems to end (a form
// that draws a form ... many levels deep); the budget keeps one such page
// from holding up a whole run.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>

namespace folivex::engine {

struct PageBudget {
    static constexpr std::chrono::milliseconds DefaultTimeLimit{60'000};
    static constexpr size_t DefaultMemoryLimit = size_t(400) << 20;
    static constexpr std::chrono::milliseconds DefaultStopGrace{2'000};

    std::chrono::milliseconds timeLimit = DefaultTimeLimit;  // zero or less: no limit
    size_t memoryLimit = DefaultMemoryLimit;                 // bytes of records; 0: no limit
    // Set when the person asks the run to stop. A page that has run for
    // longer than stopGrace by then is abandoned; a shorter one finishes.
    const std::atomic<bool>* stopRequested = nullptr;
    std::chrono::milliseconds stopGrace = DefaultStopGrace;
};

// Why a page was abandoned.
enum class PageAbandon { None, TimeLimit, MemoryLimit, Stopped };

}  // namespace folivex::engine
