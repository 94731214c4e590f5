// Converts the documents of a run in a worker process and watches it: a page that runs over its time, a worker over its memory, a
// crash inside the PDF library or a worker that says what it should not
// costs the page it happened on, never the run. The supervisor then starts
// a new worker that reads again, without writing, the pages written before
// (what later pages are written as depends on them), gives the lost page a
// page saying why, and goes on with the next one. A loss while several
// pages were under way is taken up with those pages one at a time, so that
// the next loss among them is that of one known page. A stop is passed to
// the worker, which finishes its pages within the stop grace; one that does
// not is ended.
#pragma once

#include "job/DocumentConverter.h"
#include "platform/ChildProcess.h"

#include <optional>

#include <string>

namespace folivex::job {

// The program the worker runs (with "--document-worker"): this program
// when it is the converter, else the converter FOLIVEX_CONVERTER names, else
// the one beside this program.
std::string workerProgram();

class DocumentSupervisor {
public:
    explicit DocumentSupervisor(RunContext& run) : run_(run) {}
    // Lets the worker end, once it is done with the last document.
    ~DocumentSupervisor();
    DocumentSupervisor(const DocumentSupervisor&) = delete;
    DocumentSupervisor& operator=(const DocumentSupervisor&) = delete;

    // Converts file `fileIndex` of `fileCount`, as DocumentConverter does.
    DocumentOutcome convert(const std::string& pdfPath, int fileIndex, int fileCount);

    // What became of one worker.
    struct Attempt;

private:
    Attempt attempt(const DocumentWork& work);

    RunContext& run_;
    std::optional<platform::ChildProcess> worker_;
};

}  // namespace folivex::job
