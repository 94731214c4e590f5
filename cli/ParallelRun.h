// -j N: converts up to N files at once, each in a process of its own (the
// engine keeps process-wide state), started from this same program.
#pragma once

#include "cli/CommandLine.h"

#include <atomic>
#include <string>
#include <vector>

namespace folivex::cli {

struct ParallelOutcome {
    std::vector<std::string> converted;  // in the order given
    int failed = 0;
    bool stopped = false;
};

// Threads per file for each converter: as asked, or the CPUs this process
// may use shared among the files converted at once, so that -j alone never
// runs more threads than there are CPUs to run them.
int threadsPerProcess(const CommandLine& line);

ParallelOutcome runInParallel(const CommandLine& line, bool showProgress, std::atomic<bool>& stopRequested);

}  // namespace folivex::cli
