/*
 * Serves documents one after another: a work message is decoded, converted by a DocumentConverter
 * and answered with a Done message that carries the outcome. On the way, two adapters turn the
 * converter's reports and page steps into messages on one link, which the conversion's threads
 * share. The link's mutex is held for a whole message, or for a question until its answer is in. A
 * stop request only sets a flag that the conversion is given; losing the supervisor ends the
 * process on the spot.
 */
#include "job/DocumentWorker.h"

#include "html/PageHtmlWriter.h"
#include "job/DocumentConverter.h"
#include "job/DocumentWork.h"
#include "job/PageEvents.h"
#include "job/WorkerProtocol.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <mutex>

namespace folivex::job {

namespace {

// Nothing here sets it back, so a stop also holds for documents that come after the current one.
std::atomic<bool> stopAsked{false};

// Runs in a signal handler, possibly in the middle of any other code, so it must do no more than
// store the flag: no locks, no allocation, no messages.
void askStop(int) { stopAsked.store(true); }

void handleSignals() {
    // The flags stay 0, thus without SA_RESTART: a blocking read that SIGTERM interrupts returns
    // with EINTR instead of being resumed by the system.
    struct sigaction action = {};
    action.sa_handler = askStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    // Ctrl+C reaches the supervisor, which passes the stop on.
    signal(SIGINT, SIG_IGN);
    // A write to a closed pipe then fails with an error, which lets sendLocked exit with
    // WorkerSupervisorGone instead of the process dying of the signal.
    signal(SIGPIPE, SIG_IGN);
    // Gone with its supervisor, whatever it is doing.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

// The worker's end of the two descriptors, shared by the document's
// threads: a message, or a question and its answer, goes whole.
class SupervisorLink {
public:
    void send(MessageOut message) {
        std::lock_guard lock(mutex_);
        sendLocked(message);
    }
    // Keeps the lock until the answer is read, so that two threads asking at once cannot take each
    // other's answers. Reports of the other threads wait meanwhile, even for as long as a password
    // is being typed.
    MessageIn ask(MessageOut question) {
        std::lock_guard lock(mutex_);
        sendLocked(question);
        std::optional<MessageIn> answer = readMessage(WorkerCommandFd, commands_);
        // _Exit runs no destructors and no exit handlers, which matters here because other threads
        // may still be using what those would tear down.
        if (!answer || answer->kind() != kindOf(WorkerMessage::Answer)) std::_Exit(WorkerSupervisorGone);
        return std::move(*answer);
    }
    // Takes no lock: serveDocument calls it between conversions, when no question is waiting for
    // an answer.
    std::optional<MessageIn> readWork() { return readMessage(WorkerCommandFd, commands_); }

private:
    void sendLocked(MessageOut& message) {
        if (!writeMessage(WorkerEventFd, message)) std::_Exit(WorkerSupervisorGone);
    }

    std::mutex mutex_;
    // Work and answers come in on the same descriptor, so both are read through this one stream.
    MessageStream commands_;
};

MessageOut message(WorkerMessage kind) { return MessageOut(kindOf(kind)); }

class LinkReporter final : public Reporter {
public:
    explicit LinkReporter(SupervisorLink& link) : link_(link) {}

    void showMessage(const std::string& text) override {
        // Asks rather than sends: the conversion goes on only once the supervisor has answered,
        // and what the answer holds is not looked at.
        link_.ask(std::move(message(WorkerMessage::ShowMessage).text(text)));
    }
    void progress(ProgressBar bar, ProgressStep step, int position, const std::string& caption) override {
        // Enumerators travel as plain numbers, so both processes need the same order of
        // ProgressBar and ProgressStep.
        link_.send(std::move(
            message(WorkerMessage::Progress).number(int(bar)).number(int(step)).number(position).text(caption)));
    }
    void fileSkipped(const std::string& pdfPath, const std::string& reason) override {
        link_.send(std::move(message(WorkerMessage::FileSkipped).text(pdfPath).text(reason)));
    }
    void pageSkipped(const std::string& pdfPath, int page, const std::string& reason) override {
        link_.send(std::move(message(WorkerMessage::PageSkipped).text(pdfPath).number(page).text(reason)));
    }
    void pageConverted(const std::string& pdfPath, int page) override {
        link_.send(std::move(message(WorkerMessage::PageConverted).text(pdfPath).number(page)));
    }
    void pageDamaged(const std::string& pdfPath, int page, int operations) override {
        link_.send(std::move(message(WorkerMessage::PageDamaged).text(pdfPath).number(page).number(operations)));
    }
    std::optional<std::string> askPassword(const std::string& pdfPath) override {
        MessageIn answer = link_.ask(std::move(message(WorkerMessage::AskPassword).text(pdfPath)));
        // A separate number says whether a password was given, which tells an empty password from
        // none at all.
        bool given = answer.number() != 0;
        std::string password = answer.text();
        if (!given) return std::nullopt;
        return password;
    }
    // A document's conversion neither opens results nor ends runs.
    void openResult(const std::string&, ResultKind) override {}
    void runEnded(RunEnd) override {}

private:
    SupervisorLink& link_;
};

class LinkPageEvents final : public PageEvents {
public:
    explicit LinkPageEvents(SupervisorLink& link) : link_(link) {}

    void documentOpened(int pages) override {
        link_.send(std::move(message(WorkerMessage::DocumentOpened).number(pages)));
    }
    void bookmarksWritten() override { link_.send(message(WorkerMessage::BookmarksWritten)); }
    void pageStarted(int page) override { step(WorkerMessage::PageStarted, page); }
    void pagePrepared(int page) override { step(WorkerMessage::PagePrepared, page); }
    void pageFinishing(int page) override { step(WorkerMessage::PageFinishing, page); }
    void pageFinished(int page, int64_t documentBytes) override {
        link_.send(std::move(message(WorkerMessage::PageFinished).number(page).number(documentBytes)));
    }

private:
    void step(WorkerMessage kind, int page) { link_.send(std::move(message(kind).number(page))); }

    SupervisorLink& link_;
};

}  // namespace

namespace {

DocumentOutcome convertDocument(SupervisorLink& link, html::PageHtmlWriter& writer, const DocumentWork& work) {
    LinkReporter reporter(link);
    LinkPageEvents events(link);
    // Filled by position, so the order must follow the members of RunContext.
    RunContext context{reporter, writer, work.options, stopAsked, work.outputRoot, work.budget, work.threads};
    if (work.gated)
        context.pageStartGate = [&link](int page) {
            // Any number but 0 lets the page start. Without gating no gate is set, and pages start
            // without a question.
            return link.ask(std::move(message(WorkerMessage::MayPageStart).number(page))).number() != 0;
        };
    context.resumption = work.resumption;
    context.events = &events;
    DocumentConverter converter(context);
    return converter.convert(work.pdfPath, work.fileIndex, work.fileCount);
}

}  // namespace

// Document after document, until the supervisor has no more.
int serveDocument() {
    // Comes before the first read, so that a SIGTERM arriving while the worker waits for work sets
    // the flag instead of killing it.
    handleSignals();
    SupervisorLink link;
    // Made once and handed to each document in turn, so whatever it keeps outlasts a single
    // document.
    html::PageHtmlWriter writer;
    while (std::optional<MessageIn> received = link.readWork()) {
        // Between documents only work may come; anything else ends the worker without a Done
        // message.
        if (received->kind() != kindOf(WorkerMessage::Work)) return WorkerBadWork;
        std::optional<DocumentWork> work = decodeWork(*received);
        if (!work) return WorkerBadWork;
        DocumentOutcome outcome = convertDocument(link, writer, *work);
        // Sent for every outcome, failures included, and after all other messages of the document,
        // as convert has returned by then.
        link.send(std::move(message(WorkerMessage::Done).number(int(outcome))));
    }
    return WorkerDone;
}

}  // namespace folivex::job
