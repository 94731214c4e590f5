/*
 * Turns SIGINT and SIGTERM into one shared flag: the handler does nothing but store true, and
 * installStopHandlers returns a reference through which the run can watch it.
 */
#include "cli/StopSignal.h"

#include <csignal>

namespace folivex::cli {

namespace {

std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set from a signal handler");

void onStopSignal(int) { stopRequested.store(true); }

}  // namespace

std::atomic<bool>& installStopHandlers() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // The reset works for each signal by itself: a SIGTERM after one Ctrl+C still only raises the
    // flag.
    action.sa_flags = SA_RESETHAND;  // no SA_RESTART: a password prompt gives up
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    return stopRequested;
}

}  // namespace folivex::cli
