/*
 * Keeps one process-wide count of living RefusedThreads objects; threads may start only while it
 * is zero, so overlapping refusals last until the final one ends.
 */
#include "platform/ThreadStart.h"

#include <atomic>
#include <system_error>

namespace folivex::platform {

namespace {

std::atomic<int> refusals{0};

}  // namespace

void throwIfThreadsRefused() {
    if (!threadsMayStart())
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "no thread may be started");
}

bool threadsMayStart() { return refusals.load() == 0; }

RefusedThreads::RefusedThreads() { ++refusals; }

RefusedThreads::~RefusedThreads() { --refusals; }

}  // namespace folivex::platform
