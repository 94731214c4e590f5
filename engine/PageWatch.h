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

class PageWatch {
public:
    using Clock = std::chrono::steady_clock;

    explicit PageWatch(const PageBudget& budget);

    // Counts bytes of records made for the page.
    void addRecordBytes(size_t bytes) { recordBytes_ += bytes; }
    size_t recordBytes() const { return recordBytes_; }
    // True once the page has gone over its budget (and from then on).
    bool overBudget();
    PageAbandon abandon() const { return abandon_; }
    // A sentence fit for a person on why page `page` was abandoned.
    std::string reason(int page) const;

    // The library's abort check: `watch` is a PageWatch.
    static bool abortCheck(void* watch);

private:
    PageBudget budget_;
    Clock::time_point started_;
    size_t recordBytes_ = 0;
    PageAbandon abandon_ = PageAbandon::None;
};

}  // namespace folivex::engine
