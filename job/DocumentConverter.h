// Converts one PDF of a run into its output folder: the document-level
// pages, the navigation pictures, then every page of the range.
#pragma once

#include "engine/Document.h"
#include "engine/PageBudget.h"
#include "html/PageHtmlWriter.h"
#include "html/PageOutput.h"
#include "job/ConvertOptions.h"
#include "job/DocumentWork.h"
#include "job/PageEvents.h"
#include "job/PageRange.h"
#include "job/PageStartGate.h"
#include "job/PreparedPage.h"
#include "job/Reporter.h"

#include <atomic>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace folivex::job {

// What a document's conversion shares with its run.
struct RunContext {
    Reporter& reporter;
    html::PageHtmlWriter& writer;
    const ConvertOptions& options;  // the run's own copy
    const std::atomic<bool>& stopRequested;
    const std::string& outputRoot;  // empty: each output folder beside its PDF
    // Time and memory each page may take; its stop flag is stopRequested.
    engine::PageBudget pageBudget = {};
    // How many threads prepare the pages of one document (1: the run's own).
    int threads = 1;
    // Holds pages back for a test (unset: none).
    PageStartGate pageStartGate = {};
    // Where the document's conversion is taken up after a worker before
    // this one was lost (none: from the start).
    Resumption resumption = {};
    // Told of every page's steps; may be null.
    PageEvents* events = nullptr;
};

enum class DocumentOutcome { Converted, Skipped, RangeError, Stopped };

class DocumentConverter {
public:
    explicit DocumentConverter(RunContext& run) : run_(run) {}

    // Converts file `fileIndex` of `fileCount`.
    DocumentOutcome convert(const std::string& pdfPath, int fileIndex, int fileCount);

private:
    DocumentOutcome convertPages(engine::Document& document, const PageRange& range);
    DocumentOutcome convertPagesInTurn(engine::Document& document, int first, int last, const PageRange& range);
    DocumentOutcome convertPagesInParallel(engine::Document& document, int helpers, int first, int last,
                                           const PageRange& range);
    PageJob pageJob(const PageRange& range) const;
    void finishPage(engine::Document& document, PreparedPage& prepared, const PageRange& range);
    void replayPage(engine::Document& document, PreparedPage& prepared, const PageRange& range);
    void writeUnconvertedPage(const engine::Document& document, int page, const PageRange& range,
                              const std::string& notice, html::PageWrite write = html::PageWrite::ToDisk);
    void tellPage(void (PageEvents::*step)(int), int page);
    void tellFinished(int page);
    void reportProgress(int page, const PageRange& range);
    void writeDocumentPages(const PageRange& range);
    // The bookmark page under way on a thread of its own, joined when done
    // with, or already written here. An outcome of none: the page is still
    // to be written (with finishBookmarkPage).
    struct BookmarkWriting {
        std::future<std::optional<platform::Status>> outcome;
        std::jthread thread;
    };
    BookmarkWriting startBookmarkPage(const engine::Document& document, const PageRange& range);
    platform::Status finishBookmarkPage(BookmarkWriting& writing, const engine::Document& document,
                                        const PageRange& range);
    platform::Status writeBookmarkPageFrom(const engine::Document& document, const PageRange& range);
    void reportProblem(const platform::Status& status);
    bool noteDiskRefusal(const platform::Status& status);
    DocumentOutcome reportDiskRefusal();
    void reportPageFiles(int page, const html::PageFiles& files);
    void copyNavigationImages();

    RunContext& run_;
    std::string pdfPath_;
    std::string outputFolder_;
    std::string title_;
    // The page options with this document's title and language.
    html::PageOptions pageOptions_;
    int fileIndex_ = 0;
    int fileCount_ = 0;
    // The first write the output folder's disk refused (full, over quota or
    // read-only). Once set nothing more of the document is written, and it
    // is the document's one report.
    std::optional<platform::Failure> diskRefusal_;
};

// Hands one extracted page to the page output step, under the name pg_NNNN
// counted from `start`. `basePath` gives the folder and the extension.
// links may be null.
html::PageFiles convertPage(html::PageHtmlWriter& writer, int start, engine::PageContent& page,
                            const engine::LinkList* links, const std::string& basePath,
                            const html::PageOptions& options, html::PageWrite write = html::PageWrite::ToDisk);

}  // namespace folivex::job
