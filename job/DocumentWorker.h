// The worker process's side of a supervised conversion: reads work from
// its command descriptor, converts one document after another as it comes,
// and tells its supervisor every report and every step on its event
// descriptor. It ends when the command descriptor does. SIGTERM asks it to
// stop, as the stop button does; it ends at once should its supervisor go
// away.
#pragma once

namespace folivex::job {

// Exit statuses of a worker process.
constexpr int WorkerDone = 0;            // the work was done (each Done message says how it went)
constexpr int WorkerBadWork = 2;         // what came on the command descriptor was not work
constexpr int WorkerSupervisorGone = 3;  // the supervisor stopped listening

// Runs the worker on WorkerCommandFd and WorkerEventFd; its exit status.
int serveDocument();

}  // namespace folivex::job
