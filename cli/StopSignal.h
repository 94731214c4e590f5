// Ctrl+C and SIGTERM ask the run to stop as "Stop Convert" does: the page
// being written is finished first. A second Ctrl+C ends the process at once.
#pragma once

#include <atomic>

namespace folivex::cli {

// Installs the handlers (once); the flag they raise.
std::atomic<bool>& installStopHandlers();

}  // namespace folivex::cli
