#include "job/DocumentSupervisor.h"

#include "engine/PageWatch.h"
#include "job/WorkerProtocol.h"
#include "platform/AppFolders.h"
#include "platform/ChildProcess.h"

#include <poll.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

namespace folivex::job {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds WatchPoll{50};
// The engine's own watch ends a page over its time where it can; the
// supervisor ends the worker only when that did not happen.
constexpr milliseconds TimeMargin{500};
// After a stop: a page at work for longer than the stop grace and this ends
// with its worker; a worker that has not ended this long after the grace,
// whatever it is doing, ends too.
constexpr milliseconds StopMargin{250};
constexpr milliseconds StopPatience{5000};
// How long a worker that said it is done may take to end.
constexpr milliseconds EndPatience{2000};
// Memory a worker may have beyond its pages' budgets: its own reading of
// the document on each thread, and some room.
constexpr size_t MemoryPerThread = size_t(16) << 20;
#ifdef __SANITIZE_ADDRESS__
// The sanitizer's own bookkeeping is no page's: the blocks it keeps back
// after they are freed, and about twice the memory of what is in use.
constexpr size_t MemoryRoom = size_t(320) << 20;
constexpr size_t MemoryScale = 3;
#else
constexpr size_t MemoryRoom = size_t(64) << 20;
constexpr size_t MemoryScale = 1;
#endif

enum class AttemptEnd { Done, CouldNotStart, Stopped, Lost };

constexpr const char* ConverterName = "folivex-convert";

}  // namespace

// The converter is its own worker; any other program (the window, a
// test) starts the converter named, or the one beside it.
std::string workerProgram() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && self.filename() == ConverterName) return self.string();
    if (const char* named = std::getenv("FOLIVEX_CONVERTER"); named && *named) return named;
    return platform::executableFolder() + ConverterName;
}

// What became of one worker.
struct DocumentSupervisor::Attempt {
    AttemptEnd end = AttemptEnd::Lost;
    DocumentOutcome outcome = DocumentOutcome::Converted;  // Done
    // CouldNotStart: its why; Lost: what was seen of it.
    WorkerLoss loss;
};

namespace {

// One worker from its start to its end: its messages handed on to the
// run, its pages timed and its memory measured.
class WorkerWatch {
public:
    WorkerWatch(RunContext& run, const DocumentWork& work, platform::ChildProcess& child,
                DocumentSupervisor::Attempt& attempt)
        : run_(run), work_(work), child_(child), attempt_(attempt) {}

    void watch();

private:
    void readMessages();
    void handle(MessageIn& message);
    void reportCall(WorkerMessage kind, MessageIn& message);
    void answer(int64_t number, const std::string& text = {});
    void checkPages();
    void checkMemory();
    void checkStop();
    void endWith(int waitStatus);
    void lose(std::string why, std::optional<int> blamed = std::nullopt, std::string reason = {});
    void stopNow();
    bool over() const { return attempt_.end != AttemptEnd::Lost || !attempt_.loss.why.empty(); }
    // Time the run spent answering does not count against the pages.
    void pauseFor(Clock::duration spent) {
        for (auto& [page, since] : busySince_) since += spent;
    }

    RunContext& run_;
    const DocumentWork& work_;
    platform::ChildProcess& child_;
    DocumentSupervisor::Attempt& attempt_;
    MessageStream stream_;
    std::map<int, Clock::time_point> busySince_;
    size_t residentAtOpen_ = 0;
    int pageThreads_ = 1;  // the threads the document's pages may have
    std::optional<Clock::time_point> stopSent_;
};

void WorkerWatch::watch() {
    while (!over()) {
        pollfd from{child_.output(), POLLIN, 0};
        int ready = poll(&from, 1, int(WatchPoll.count()));
        if (ready > 0) readMessages();
        if (over()) break;
        checkStop();
        checkPages();
        checkMemory();
        if (std::optional<int> status = over() ? std::nullopt : child_.ended()) {
            readMessages();  // what it wrote before it ended
            if (!over()) endWith(*status);
        }
    }
}

// A worker that ends before it said it was done is lost.
void WorkerWatch::endWith(int status) { lose(platform::endDescription(status)); }

void WorkerWatch::readMessages() {
    char buffer[65536];
    ssize_t got;
    do {
        got = read(child_.output(), buffer, sizeof buffer);
    } while (got < 0 && errno == EINTR);
    if (got > 0) stream_.add(buffer, size_t(got));
    while (!over()) {
        std::optional<MessageIn> message = stream_.next();
        if (!message) break;
        handle(*message);
    }
    if (stream_.broken() && !over()) lose("it sent what is not a message");
    // The end of its messages: it has ended, or soon will.
    if (got == 0 && !over()) endWith(child_.waitForEnd(EndPatience));
}

void WorkerWatch::handle(MessageIn& in) {
    switch (WorkerMessage(in.kind())) {
    case WorkerMessage::DocumentOpened:
        attempt_.loss.opened = true;
        residentAtOpen_ = child_.residentBytes();
        pageThreads_ = std::clamp(int(in.number()), 1, work_.threads);
        break;
    case WorkerMessage::BookmarksWritten: attempt_.loss.bookmarksWritten = true; break;
    case WorkerMessage::PageStarted:
    case WorkerMessage::PageFinishing: {
        int page = int(in.number());
        attempt_.loss.underWay.insert(page);
        busySince_[page] = Clock::now();
        break;
    }
    case WorkerMessage::PagePrepared: busySince_.erase(int(in.number())); break;
    case WorkerMessage::PageFinished: {
        int page = int(in.number());
        busySince_.erase(page);
        attempt_.loss.underWay.erase(page);
        attempt_.loss.finishedThrough = std::max(attempt_.loss.finishedThrough, page);
        attempt_.loss.singleDocumentBytes = in.number();
        break;
    }
    case WorkerMessage::Done:
        attempt_.end = AttemptEnd::Done;
        attempt_.outcome = DocumentOutcome(std::clamp(int(in.number()), 0, int(DocumentOutcome::Stopped)));
        break;
    default: reportCall(WorkerMessage(in.kind()), in); break;
    }
    if (!in.whole()) lose("it sent a message that is not whole");
}

// The Reporter's calls, made here on the run's thread as the worker made
// them, about the file this supervisor gave it.
void WorkerWatch::reportCall(WorkerMessage kind, MessageIn& in) {
    Reporter& reporter = run_.reporter;
    const std::string& pdf = work_.pdfPath;
    switch (kind) {
    case WorkerMessage::ShowMessage: {
        std::string text = in.text();
        Clock::time_point asked = Clock::now();
        reporter.showMessage(text);
        pauseFor(Clock::now() - asked);
        answer(0);
        return;
    }
    case WorkerMessage::Progress: {
        int64_t bar = in.number(), step = in.number(), position = in.number();
        std::string caption = in.text();
        if (bar < 0 || bar > int(ProgressBar::Current) || step < 0 || step > int(ProgressStep::Stopped))
            return lose("it sent a progress report that does not fit");
        reporter.progress(ProgressBar(bar), ProgressStep(step), int(std::clamp<int64_t>(position, 0, 100)), caption);
        return;
    }
    case WorkerMessage::FileSkipped: {
        in.text();
        reporter.fileSkipped(pdf, in.text());
        return;
    }
    case WorkerMessage::PageSkipped: {
        in.text();
        int page = int(in.number());
        reporter.pageSkipped(pdf, page, in.text());
        return;
    }
    case WorkerMessage::PageConverted: {
        in.text();
        reporter.pageConverted(pdf, int(in.number()));
        return;
    }
    case WorkerMessage::PageDamaged: {
        in.text();
        int page = int(in.number());
        reporter.pageDamaged(pdf, page, int(in.number()));
        return;
    }
    case WorkerMessage::AskPassword: {
        Clock::time_point asked = Clock::now();
        std::optional<std::string> password = reporter.askPassword(pdf);
        pauseFor(Clock::now() - asked);
        answer(password ? 1 : 0, password.value_or(""));
        return;
    }
    case WorkerMessage::MayPageStart: answer(gateLets(run_.pageStartGate, int(in.number())) ? 1 : 0); return;
    default: lose("it sent a message of an unknown kind"); return;
    }
}

void WorkerWatch::answer(int64_t number, const std::string& text) {
    MessageOut out(kindOf(WorkerMessage::Answer));
    out.number(number).text(text);
    // A worker gone meanwhile is seen as such by the watch.
    (void)child_.send(out.bytes());
}

// The page worked on for longer than its time: the engine did not end it.
void WorkerWatch::checkPages() {
    if (over() || work_.budget.timeLimit <= milliseconds(0)) return;
    Clock::time_point now = Clock::now();
    for (const auto& [page, since] : busySince_) {
        if (now - since > work_.budget.timeLimit + TimeMargin) {
            return lose("page " + std::to_string(page) + " ran over its time", page,
                        engine::abandonReason(engine::PageAbandon::TimeLimit, page, work_.budget));
        }
    }
}

// Memory is the worker's as a whole: over the budget of the pages under way
// with one page at work, the loss is that page's; with several, it is taken
// up with them one at a time.
void WorkerWatch::checkMemory() {
    if (over() || work_.budget.memoryLimit == 0 || busySince_.empty() || !attempt_.loss.opened) return;
    size_t allowed =
        residentAtOpen_ + MemoryRoom +
        MemoryScale * (size_t(pageThreads_) * MemoryPerThread + busySince_.size() * work_.budget.memoryLimit);
    if (child_.residentBytes() <= allowed) return;
    if (busySince_.size() == 1) {
        int page = busySince_.begin()->first;
        return lose("page " + std::to_string(page) + " ran over its memory", page,
                    engine::abandonReason(engine::PageAbandon::MemoryLimit, page, work_.budget));
    }
    lose("its pages ran over their memory");
}

// As the engine does after a stop: a page that has been at work for longer
// than the stop grace is not waited for.
void WorkerWatch::checkStop() {
    if (over() || !run_.stopRequested.load()) return;
    Clock::time_point now = Clock::now();
    if (!stopSent_) {
        child_.signal(SIGTERM);
        stopSent_ = now;
    }
    // The engine is given a moment to end such a page itself.
    bool pageOver =
        now - *stopSent_ > StopMargin && std::any_of(busySince_.begin(), busySince_.end(), [&](const auto& busy) {
            return now - busy.second > work_.budget.stopGrace + StopMargin;
        });
    if (pageOver || now - *stopSent_ > work_.budget.stopGrace + StopPatience) stopNow();
}

void WorkerWatch::stopNow() {
    child_.killGroup();
    child_.waitForEnd(EndPatience);
    attempt_.end = AttemptEnd::Stopped;
}

// Ends the worker and says why; a crash with one page at work is laid on
// that page.
void WorkerWatch::lose(std::string why, std::optional<int> blamed, std::string reason) {
    if (over()) return;
    child_.killGroup();
    int status = child_.waitForEnd(EndPatience);
    for (const auto& [page, since] : busySince_) attempt_.loss.busy.insert(page);
    attempt_.end = AttemptEnd::Lost;
    attempt_.loss.why = why.empty() ? platform::endDescription(status) : std::move(why);
    attempt_.loss.blamed = blamed;
    attempt_.loss.blameReason = std::move(reason);
}

}  // namespace

// A worker that ends badly once its work is done has cost nothing, yet it
// says the program is wrong (a sanitizer's report, say): it is said on
// standard error, and a sanitized build ends here too, so that tests see it.
DocumentSupervisor::~DocumentSupervisor() {
    if (!worker_) return;
    int status = worker_->finish(EndPatience);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    std::fprintf(stderr, "folivex: the document worker ended with %s after its last document\n",
                 platform::endDescription(status).c_str());
#ifdef __SANITIZE_ADDRESS__
    std::abort();
#endif
}

// The worker of the document before takes the next one too: a worker
// starts once a run, and again only after one was lost.
DocumentSupervisor::Attempt DocumentSupervisor::attempt(const DocumentWork& work) {
    Attempt attempt;
    if (!worker_ || worker_->ended()) {
        worker_.reset();
        platform::Result<platform::ChildProcess> started =
            platform::ChildProcess::start(workerProgram(), {"folivex-convert", "--document-worker"});
        if (!started) {
            attempt.end = AttemptEnd::CouldNotStart;
            attempt.loss.why = started.failure().message;
            return attempt;
        }
        worker_.emplace(std::move(started.value()));
    }
    MessageOut message = encodeWork(kindOf(WorkerMessage::Work), work);
    (void)worker_->send(message.bytes());
    WorkerWatch(run_, work, *worker_, attempt).watch();
    if (attempt.end != AttemptEnd::Done) worker_.reset();
    return attempt;
}

}  // namespace folivex::job

namespace folivex::job {

namespace {}  // namespace

DocumentOutcome DocumentSupervisor::convert(const std::string& pdfPath, int fileIndex, int fileCount) {
    DocumentWork work;
    work.pdfPath = pdfPath;
    work.fileIndex = fileIndex;
    work.fileCount = fileCount;
    work.outputRoot = run_.outputRoot;
    work.options = run_.options;
    work.budget = run_.pageBudget;
    work.budget.stopRequested = nullptr;
    work.threads = std::max(1, run_.threads);
    work.gated = bool(run_.pageStartGate);
    while (true) {
        Attempt attempt = this->attempt(work);
        switch (attempt.end) {
        case AttemptEnd::Done: return attempt.outcome;
        case AttemptEnd::Stopped: return DocumentOutcome::Stopped;
        case AttemptEnd::CouldNotStart:
            run_.reporter.fileSkipped(pdfPath, attempt.loss.why);
            return DocumentOutcome::Skipped;
        case AttemptEnd::Lost: break;
        }
        std::optional<Resumption> next = resumptionAfter(work.resumption, attempt.loss);
        if (!next) {
            run_.reporter.fileSkipped(pdfPath, "the converter stopped on this file (" + attempt.loss.why + ")");
            return DocumentOutcome::Skipped;
        }
        if (run_.stopRequested.load()) return DocumentOutcome::Stopped;
        work.resumption = std::move(*next);
    }
}

}  // namespace folivex::job
