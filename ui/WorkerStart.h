// Starting the window's Qt worker threads. Where the system gives no thread
// (a process limit), Qt leaves a worker unstarted, says so on stderr and
// never signals its end; the caller then does the work itself.
#pragma once

class QThread;

namespace folivex::ui {

// Starts `worker`; false when it could not be started.
bool startWorker(QThread& worker);

}  // namespace folivex::ui
