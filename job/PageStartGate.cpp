/*
 * Polls the stop flag and then the gate, so a stop already set wins over an open gate.
 */
#include "job/PageStartGate.h"

#include <thread>

namespace folivex::job {

bool waitToStart(const PageStartGate& gate, int page, const std::atomic<bool>& stopRequested) {
    while (!stopRequested.load()) {
        if (gateLets(gate, page)) return true;
        std::this_thread::sleep_for(StopPoll);
    }
    return false;
}

}  // namespace folivex::job
