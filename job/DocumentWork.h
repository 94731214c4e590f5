// What a worker process is given to convert one document of a run, and
// where it takes up a conversion an earlier worker of the same document
// could not finish.
#pragma once

#include "engine/PageBudget.h"
#include "job/ConvertOptions.h"
#include "job/WorkerChannel.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace folivex::job {

// Where a document's conversion starts again after its worker was lost.
// The pages up to replayThrough were written by a worker before: they are
// read again for what the later pages depend on (style classes, the glyph
// plan, the fonts used), but neither written nor reported. The pages in
// leftOut get the page saying why, never read. Pages up to serialThrough
// are taken one at a time, so that a loss among them is the loss of one
// known page.
struct Resumption {
    int replayThrough = 0;  // 0: nothing to replay
    std::map<int, std::string> leftOut;
    int serialThrough = 0;
    // A worker before this one was lost before it wrote the bookmark page,
    // which is then written before any page.
    bool bookmarksFirst = false;
    // The single document's length after page replayThrough, which it is
    // cut back to (-1: not in that mode).
    int64_t singleDocumentBytes = -1;

    friend bool operator==(const Resumption&, const Resumption&) = default;
};

struct DocumentWork {
    std::string pdfPath;
    int fileIndex = 0;
    int fileCount = 1;
    std::string outputRoot;
    ConvertOptions options;
    engine::PageBudget budget;  // its stop flag is the worker's own
    int threads = 1;
    bool gated = false;  // each page asks the run whether it may start
    Resumption resumption;
};

// What a supervisor saw of a worker it lost on a document.
struct WorkerLoss {
    std::string why;  // what happened ("signal 11, Segmentation fault")
    // The page the loss is laid on (one that ran over its budget), and what
    // its page is to say.
    std::optional<int> blamed;
    std::string blameReason;
    std::set<int> underWay;  // pages started and not finished
    std::set<int> busy;      // ... and of those, the ones being worked on
    int finishedThrough = 0;
    int64_t singleDocumentBytes = -1;  // after page finishedThrough
    bool opened = false;
    bool bookmarksWritten = false;
};

// Where the next worker takes up the document after `loss`, when the
// conversion was taken up at `before`: the pages finished are replayed, a
// page the loss is laid on (the only one at work at a crash) left out,
// several pages under way taken one at a time. None when the loss is not
// one a page can be blamed for (before the document opened), or no nearer
// to one than the loss before: the file itself stops the converter.
std::optional<Resumption> resumptionAfter(const Resumption& before, const WorkerLoss& loss);

MessageOut encodeWork(uint8_t kind, const DocumentWork& work);
// None when the message is not a whole description of work.
std::optional<DocumentWork> decodeWork(MessageIn& message);

}  // namespace folivex::job
