// The batch run behind "Start Convert": converts PDF after PDF, each into
// an output folder of its own beside it, and reports through a Reporter.
// One run at a time; a stop request ends the run before the next file or
// page; a page already under way is finished, unless it has run past the
// budget's stop grace, when it is left out within a moment.
#pragma once

#include "engine/PageBudget.h"
#include "html/PageHtmlWriter.h"
#include "job/ConvertOptions.h"
#include "job/PageStartGate.h"
#include "job/Reporter.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace folivex::job {

// Gives the options a run works with. The job asks once at the start of
// every run, on the thread that starts it (start() or run()), and works on
// its own copy of the answer, so later edits never reach a running run. A
// window answers with what its option editor shows; the command line with
// the options it has put together. Must not be empty.
using OptionsSource = std::function<ConvertOptions()>;

class ConversionJob {
public:
    ConversionJob(OptionsSource options, Reporter& reporter);
    // Asks a running run to stop and waits for its worker.
    ~ConversionJob();
    ConversionJob(const ConversionJob&) = delete;
    ConversionJob& operator=(const ConversionJob&) = delete;

    // Asks for the options, then starts a run over `files` on a worker thread
    // and returns at once. When a stopped run is still finishing its page,
    // the new run begins after it. When the system gives no thread for the
    // worker, the run ends at once, reported from the calling thread (maybe
    // while a stopped run is still finishing): each file skipped, then
    // RunEnd::NotStarted.
    void start(std::vector<std::string> files);
    // Asks the current run to stop; returns at once.
    void stop();
    // Waits until the worker has ended.
    void wait();
    // Puts each output folder in `folder` instead of beside its PDF (empty:
    // beside it). Takes effect at the next run.
    void setOutputRoot(std::string folder) { outputRoot_ = std::move(folder); }
    // What each page may cost before it is left out (its stop flag is the
    // run's own). Takes effect at the next run.
    void setPageBudget(const engine::PageBudget& budget) { pageBudget_ = budget; }
    // How many threads convert the pages of one document; 0 or less: one
    // per CPU this process may use. Takes effect at the next run.
    void setThreads(int threads) { threads_ = threads; }
    // For tests: holds the pages of each run back as `gate` says (see
    // PageStartGate); unset, as the program leaves it, none. Takes effect at
    // the next run.
    void setPageStartGate(PageStartGate gate) { pageStartGate_ = std::move(gate); }
    // True from start() until the run ends or is asked to stop.
    bool converting() const { return converting_.load(); }

    // Asks for the options and runs on the calling thread; `stopRequested` is read before every file
    // and every page (a signal handler may set it).
    RunEnd run(std::vector<std::string> files, const std::atomic<bool>& stopRequested);

private:
    RunEnd execute(const std::vector<std::string>& files, const ConvertOptions& options,
                   const engine::PageBudget& pageBudget, int threads, const PageStartGate& pageStartGate,
                   const std::atomic<bool>& stopRequested);
    void endRun(unsigned number);
    void endUnstarted(const std::vector<std::string>& files, unsigned number);
    RunEnd endStopped();
    RunEnd endFinished(const std::vector<std::string>& converted, int fileCount, const ConvertOptions& options);
    void skipRemaining(const std::vector<std::string>& files, size_t from);

    OptionsSource options_;
    Reporter& reporter_;
    html::PageHtmlWriter writer_;
    std::string outputRoot_;
    engine::PageBudget pageBudget_;
    int threads_ = 0;
    PageStartGate pageStartGate_;

    std::mutex control_;  // guards worker_, runStop_ and runNumber_
    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> runStop_;
    unsigned runNumber_ = 0;
    std::atomic<bool> converting_{false};
};

}  // namespace folivex::job
