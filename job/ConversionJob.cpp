/*
 * Runs a batch of files, on a worker thread through start() or on the caller's thread through
 * run(). Both end in execute(), which hands one file after another to a single DocumentSupervisor
 * and turns each outcome into reports. Every started run has its own stop flag and number, so a
 * run still winding down neither takes a stop meant for its successor nor clears its state. On
 * each way out, runEnded() is the last report of the run.
 */
#include "job/ConversionJob.h"

#include "job/DocumentSupervisor.h"
#include "job/OutputPaths.h"
#include "job/PageRange.h"
#include "platform/ThreadStart.h"
#include "platform/UsableCpus.h"

#include <system_error>

namespace folivex::job {

ConversionJob::ConversionJob(OptionsSource options, Reporter& reporter)
    : options_(std::move(options)), reporter_(reporter) {}

ConversionJob::~ConversionJob() {
    // The worker uses this object's members, so it is joined before they go; asking it to stop
    // first keeps the wait short.
    stop();
    wait();
}

// The new worker joins the one before it: two runs never write at the same
// time. Should no worker start, the one before stays, to be waited for.
void ConversionJob::start(std::vector<std::string> files) {
    // Asked for before control_ is taken, so a slow answer does not hold up stop() or endRun().
    ConvertOptions options = options_();
    auto stopFlag = std::make_shared<std::atomic<bool>>(false);
    std::unique_lock lock(control_);
    unsigned number = ++runNumber_;
    // From here stop() reaches only the new run. An earlier run that should end early has to be
    // stopped before start() is called.
    runStop_ = stopFlag;
    converting_ = true;
    // Shared, so that the catch block can still take the old thread back when the lambda never
    // runs. The move also leaves worker_ empty, as assigning over a joinable std::thread would
    // terminate the program.
    auto previous = std::make_shared<std::thread>(std::move(worker_));
    try {
        // The budget, thread count and gate are copied, so setters called later do not reach this
        // run. Holding stopFlag keeps the flag alive for the reference execute() works with.
        worker_ = platform::startThread([this, previous, files, options = std::move(options), budget = pageBudget_,
                                         threads = threads_, gate = pageStartGate_, stopFlag, number] {
            if (previous->joinable()) previous->join();
            execute(files, options, budget, threads, gate, *stopFlag);
            endRun(number);
        });
    } catch (const std::system_error&) {
        worker_ = std::move(*previous);
        // endRun() locks control_ again, and the mutex is not recursive, so keeping the lock here
        // would deadlock.
        lock.unlock();
        endUnstarted(files, number);
    }
}

void ConversionJob::endRun(unsigned number) {
    std::lock_guard lock(control_);
    // If run 1 is stopped and run 2 started before it ends, run 1 arrives here with 1 against 2
    // and leaves converting_ true for run 2.
    if (number == runNumber_) converting_ = false;
}

// A run no thread could be had for ends at once, without touching its files.
void ConversionJob::endUnstarted(const std::vector<std::string>& files, unsigned number) {
    endRun(number);
    for (const std::string& file : files)
        reporter_.fileSkipped(file, "not converted: no thread could be started for the run");
    reporter_.runEnded(RunEnd::NotStarted);
}

void ConversionJob::stop() {
    std::lock_guard lock(control_);
    // There is no flag before the first start(). A run made through run() reads its caller's flag
    // instead and is not reached from here.
    if (runStop_) runStop_->store(true);
    converting_ = false;
}

void ConversionJob::wait() {
    std::thread worker;
    {
        std::lock_guard lock(control_);
        // Taken out under the lock but joined without it: the worker needs control_ in endRun()
        // before it can end.
        worker = std::move(worker_);
    }
    if (worker.joinable()) worker.join();
}

RunEnd ConversionJob::run(std::vector<std::string> files, const std::atomic<bool>& stopRequested) {
    // Joins a worker still running, so the two runs do not write at the same time.
    wait();
    const ConvertOptions options = options_();
    return execute(files, options, pageBudget_, threads_, pageStartGate_, stopRequested);
}

RunEnd ConversionJob::execute(const std::vector<std::string>& files, const ConvertOptions& options,
                              const engine::PageBudget& pageBudget, int threads, const PageStartGate& pageStartGate,
                              const std::atomic<bool>& stopRequested) {
    if (files.empty()) {
        reporter_.runEnded(RunEnd::NothingToConvert);
        return RunEnd::NothingToConvert;
    }
    RunContext context{reporter_,
                       writer_,
                       options,
                       stopRequested,
                       outputRoot_,
                       pageBudget,
                       threads > 0 ? threads : platform::usableCpus(),
                       pageStartGate};
    DocumentSupervisor converter(context);
    int count = int(files.size());
    std::vector<std::string> converted;
    for (int i = 0; i < count; ++i) {
        if (stopRequested.load()) return endStopped();
        reporter_.fileStarted(i, count, files[i]);
        switch (converter.convert(files[i], i, count)) {
        case DocumentOutcome::Converted:
            converted.push_back(files[i]);
            reporter_.fileConverted(files[i], outputFolderFor(files[i], outputRoot_));
            break;
        case DocumentOutcome::Skipped: break;
        case DocumentOutcome::Stopped: return endStopped();
        case DocumentOutcome::RangeError:
            // A range error ends the whole batch, not just this file. With five files and the
            // error at index 2, file 2 gets its own reason, files 3 and 4 the general one, and
            // files 0 and 1 stay reported as they were.
            skipRemaining(files, i);
            reporter_.runEnded(RunEnd::RangeError);
            return RunEnd::RangeError;
        }
    }
    return endFinished(converted, count, options);
}

void ConversionJob::skipRemaining(const std::vector<std::string>& files, size_t from) {
    reporter_.fileSkipped(files[from], "holds fewer pages than the page range asks for");
    for (size_t i = from + 1; i < files.size(); ++i)
        reporter_.fileSkipped(files[i], "not converted: the run ended at the page range of an earlier file");
}

RunEnd ConversionJob::endStopped() {
    reporter_.progress(ProgressBar::Current, ProgressStep::Stopped, 0, StoppedCaption);
    reporter_.progress(ProgressBar::Total, ProgressStep::Stopped, 0, StoppedCaption);
    reporter_.runEnded(RunEnd::Stopped);
    return RunEnd::Stopped;
}

RunEnd ConversionJob::endFinished(const std::vector<std::string>& converted, int fileCount,
                                  const ConvertOptions& options) {
    reporter_.progress(ProgressBar::Current, ProgressStep::Finished, 0, FinishedCaption);
    reporter_.progress(ProgressBar::Total, ProgressStep::Finished, 0, FinishedCaption);
    RunResult result = resultOfRun(converted, fileCount, options.page, outputRoot_);
    // Reached only when the batch ran to its end, so a stopped run or one ended by a range error
    // opens nothing. An empty path means there is nothing to open.
    if (options.openResult && !result.path.empty())
        reporter_.openResult(result.path, result.isFolder ? ResultKind::Folder : ResultKind::Page);
    reporter_.runEnded(RunEnd::Finished);
    return RunEnd::Finished;
}

}  // namespace folivex::job
