// Watches one page while the PDF library displays it: the time it has run,
// the bytes of records it has made, and the stop request. Once the page is
// over its budget the watch says so for good; the library's abort check and
// the capture device both ask it, so the interpreter ends the content soon
// and nothing more is recorded meanwhile.
#pragma once

#include "engine/PageBudget.h"

#include <chrono>
#include <cstddef>
#include <string>

namespace folivex::engine {

// A sentence fit for a person on why page `page` was abandoned for `why`
// under `budget`.
std::string abandonReason(PageAbandon why, int page, const PageBudget& budget);

class PageWatch {
public:
    using Clock = std::chrono::steady_clock;

    explicit PageWatch(const PageBudget& budget);

    // Counts bytes of records made for the page.
    void addRecordBytes(size_t bytes) { recordBytes_ += bytes; }
    size_t recordBytes() const { return recordBytes_; }
    // True once the page has gone over its budget (and from then on).
    bool overBudget();
    // The same for checks made thousands of times a page (each glyph): the
    // records' bytes count at every call, the clock and the stop request at
    // every ClockReadingInterval-th. A page over its time goes on for a few
    // glyphs more; the check after the content catches it all the same.
    bool overBudgetNowAndThen();
    static constexpr int ClockReadingInterval = 32;
    PageAbandon abandon() const { return abandon_; }
    // A sentence fit for a person on why page `page` was abandoned.
    std::string reason(int page) const { return abandonReason(abandon_, page, budget_); }

    // The library's abort check: `watch` is a PageWatch.
    static bool abortCheck(void* watch);

private:
    PageBudget budget_;
    Clock::time_point started_;
    size_t recordBytes_ = 0;
    int callsSinceClockReading_ = 0;
    PageAbandon abandon_ = PageAbandon::None;
};

}  // namespace folivex::engine
