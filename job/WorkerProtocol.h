// The kinds of message between a document's supervisor and its worker
// process (see WorkerChannel for their shape). The supervisor sends the
// work first and then only answers; the worker sends reports and steps, and
// waits for the answer to the ones marked "asks".
#pragma once

#include <cstdint>

namespace folivex::job {

enum class WorkerMessage : uint8_t {
    // To the worker.
    Work = 1,    // DocumentWork
    Answer = 2,  // number, text: the answer to the last question

    // From the worker: the document's steps (PageEvents).
    DocumentOpened = 10,  // page count
    BookmarksWritten = 11,
    PageStarted = 12,    // page
    PagePrepared = 13,   // page
    PageFinishing = 14,  // page
    PageFinished = 15,   // page, the single document's length after it (-1: none)
    Done = 16,           // DocumentOutcome

    // From the worker: the Reporter's calls.
    ShowMessage = 20,    // text; asks (for the OK)
    Progress = 21,       // bar, step, position, caption
    FileSkipped = 22,    // path, reason
    PageSkipped = 23,    // path, page, reason
    PageConverted = 24,  // path, page
    PageDamaged = 25,    // path, page, operations
    AskPassword = 26,    // path; asks (number 1 and the password, or 0)
    MayPageStart = 27,   // page; asks (number 1 or 0)
};

constexpr uint8_t kindOf(WorkerMessage message) { return uint8_t(message); }

// The descriptor a worker process reads its messages from and the one it
// writes its own to.
constexpr int WorkerCommandFd = 0;
constexpr int WorkerEventFd = 3;

}  // namespace folivex::job
