/*
 * Decides when a page has to be given up and puts the reason into words. The first limit found
 * exceeded is kept in abandon_, and every later check answers from it, so the reason does not
 * change. The time runs from construction, so a watch is made just before its page starts.
 */
#include "engine/PageWatch.h"

namespace folivex::engine {

namespace {

// Tenths are cut off, not rounded: 1000 ms gives "1 second", 1999 ms "1.9 seconds".
std::string secondsText(std::chrono::milliseconds time) {
    long long ms = time.count();
    if (ms % 1000 == 0) return std::to_string(ms / 1000) + (ms == 1000 ? " second" : " seconds");
    return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + " seconds";
}

std::string bytesText(size_t bytes) {
    if (bytes >= (size_t(1) << 20)) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

PageWatch::PageWatch(const PageBudget& budget) : budget_(budget), started_(Clock::now()) {}

bool PageWatch::overBudget() {
    if (abandon_ != PageAbandon::None) return true;
    // A limit of 0 means no limit. Memory is tested before time, and time before the stop request,
    // so the earlier one is reported when several apply.
    if (budget_.memoryLimit > 0 && recordBytes_ > budget_.memoryLimit) {
        abandon_ = PageAbandon::MemoryLimit;
        return true;
    }
    auto elapsed = Clock::now() - started_;
    if (budget_.timeLimit.count() > 0 && elapsed > budget_.timeLimit) {
        abandon_ = PageAbandon::TimeLimit;
        return true;
    }
    // The grace is measured from the start of the page, not from the request: a page that has
    // already run longer stops at once.
    if (budget_.stopRequested != nullptr && budget_.stopRequested->load(std::memory_order_relaxed) &&
        elapsed > budget_.stopGrace) {
        abandon_ = PageAbandon::Stopped;
        return true;
    }
    return false;
}

bool PageWatch::overBudgetNowAndThen() {
    if (abandon_ != PageAbandon::None) return true;
    // Goes through overBudget so that the reason is recorded too.
    if (budget_.memoryLimit > 0 && recordBytes_ > budget_.memoryLimit) return overBudget();
    if (++callsSinceClockReading_ < ClockReadingInterval) return false;
    callsSinceClockReading_ = 0;
    return overBudget();
}

// The cast is unchecked: the pointer must have been a PageWatch* when it became void*.
bool PageWatch::abortCheck(void* watch) { return static_cast<PageWatch*>(watch)->overBudget(); }

std::string abandonReason(PageAbandon why, int page, const PageBudget& budget) {
    std::string name = "page " + std::to_string(page);
    switch (why) {
    case PageAbandon::TimeLimit:
        return name + " could not be converted: it takes longer than " + secondsText(budget.timeLimit);
    case PageAbandon::MemoryLimit:
        return name + " could not be converted: its content needs more than " + bytesText(budget.memoryLimit);
    case PageAbandon::Stopped: return name + " could not be converted: the conversion was stopped";
    case PageAbandon::None: break;
    }
    return name + " was converted";
}

}  // namespace folivex::engine
