// A hook for tests, which hold a run at a known page with it instead of
// racing the run's page threads: asked before each page of a document is
// started, "may page `page` (its number in the PDF) start now?". While it
// says no, the page waits, looking at the run's stop flag every StopPoll
// and asking again; a stop ends the wait with the page not started. So
// "pages after 3 wait until the run is stopped" leaves exactly pages 1 to
// 3 written at any thread count. Unset, as in the program's own runs, every
// page starts at once. It is asked on the run's page threads, with their
// lock held: it must answer at once and must not call into the job.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>

namespace folivex::job {

using PageStartGate = std::function<bool(int page)>;

// How often a waiting page thread looks at the stop flag, which a signal
// handler may set without notifying anyone.
inline constexpr std::chrono::milliseconds StopPoll{50};

// Whether `gate` lets `page` start now; an unset gate always does.
inline bool gateLets(const PageStartGate& gate, int page) { return !gate || gate(page); }

// Waits until `gate` lets `page` start: true then, false once a stop is
// asked for first (at once when it already was).
bool waitToStart(const PageStartGate& gate, int page, const std::atomic<bool>& stopRequested);

}  // namespace folivex::job
