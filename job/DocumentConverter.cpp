#include "job/DocumentConverter.h"

#include "html/PageOutput.h"
#include "job/DocumentOpener.h"
#include "job/DocumentPageText.h"
#include "job/DocumentPages.h"
#include "job/OutputFolder.h"
#include "job/OutputFolderLock.h"
#include "job/OutputPaths.h"
#include "job/StaleOutput.h"
#include "job/ParallelPages.h"
#include "job/RefusedFontsMessage.h"
#include "job/UnconvertedPage.h"
#include "platform/AppFolders.h"
#include "platform/FileOperations.h"
#include "platform/ThreadStart.h"
#include "platform/WriteFailure.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <algorithm>
#include <future>
#include <system_error>
#include <string>

namespace folivex::job {

namespace {

platform::Status cutFileBack(const std::string& path, int64_t length) {
    if (::truncate(path.c_str(), off_t(length)) == 0) return {};
    return platform::fileWriteFailure(path, errno);
}

std::string absolutePath(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// What a run of `range` with `options` writes into the output folder.
WrittenOutput writtenOutputOf(const PageRange& range, const html::PageOptions& options) {
    return {pageCountOf(range.start, range.end), !html::isSingleDocument(options),
            options.writeImages ? html::imageExtensionOf(options.imagesFormat) : nullptr};
}

// Ends the pages on every thread once the disk took no more of them.
struct WritingEnded {};

// What the page of a page that was not extracted says.
std::string whyNotConverted(const PreparedPage& prepared) {
    bool leftOut = prepared.crashed || prepared.failure.kind == platform::FailureKind::OverBudget;
    return leftOut ? prepared.failure.message : "page " + std::to_string(prepared.page) + " could not be read";
}

// The threads besides this one that share a document's pages.
int helperThreads(int threads, int pages) { return std::max(std::min(threads, pages) - 1, 0); }

}  // namespace

html::PageFiles convertPage(html::PageHtmlWriter& writer, int start, engine::PageContent& page,
                            const engine::LinkList* links, const std::string& basePath,
                            const html::PageOptions& options, html::PageWrite write) {
    std::string pagePath = pagePathFor(basePath, start, page.pageNumber);
    return html::outputPage(writer, page, links, pagePath, options, start, write);
}

DocumentOutcome DocumentConverter::convert(const std::string& pdfPath, int fileIndex, int fileCount) {
    pdfPath_ = pdfPath;
    outputFolder_ = outputFolderFor(pdfPath, run_.outputRoot);
    title_ = documentTitleFor(pdfPath);
    fileIndex_ = fileIndex;
    fileCount_ = fileCount;
    diskRefusal_.reset();

    OutputFolder folder(outputFolder_);
    if (!folder.usable()) {
        run_.reporter.fileSkipped(pdfPath_, folder.problem());
        return DocumentOutcome::Skipped;
    }
    OutputFolderLock lock(outputFolder_);
    if (!lock.held()) {
        run_.reporter.fileSkipped(pdfPath_, lock.problem());
        return DocumentOutcome::Skipped;
    }
    platform::Result<engine::Document> opened = openForConversion(pdfPath_, run_.options, run_.reporter);
    if (!opened) {
        folder.removeIfMadeAndEmpty();
        run_.reporter.fileSkipped(pdfPath_, opened.failure().message);
        return DocumentOutcome::Skipped;
    }
    engine::Document& document = opened.value();
    int pageCount = document.pageCount();
    if (run_.events) run_.events->documentOpened(pageCount);
    PageRange range = clampPageRange(run_.options, pageCount);
    if (range.empty()) {
        run_.reporter.showMessage(pageRangeMessage(absolutePath(pdfPath_), pageCount));
        return DocumentOutcome::RangeError;
    }

    WrittenOutput written = writtenOutputOf(range, run_.options.page);
    reportProblem(recordOutputToCome(outputFolder_, written));
    pageOptions_ = run_.options.page;
    pageOptions_.documentTitle = run_.options.useCustomTitle ? run_.options.customTitle : title_;
    pageOptions_.language = document.language();
    run_.writer.beginDocument();
    document.useEmbeddedFonts(run_.options.page.usePdfFonts);
    document.collectLinks(run_.options.writeLinks);
    writeDocumentPages(range);
    BookmarkWriting bookmarks = startBookmarkPage(document, range);
    copyNavigationImages();
    DocumentOutcome outcome = diskRefusal_ ? DocumentOutcome::Converted : convertPages(document, range);
    reportProblem(finishBookmarkPage(bookmarks, document, range));
    if (auto refused = refusedFontsMessage(absolutePath(pdfPath_), document.embeddedFonts().fontsWithRefusedGlyphs()))
        run_.reporter.showMessage(*refused);
    // The fonts of the pages written, also when the run stopped between pages.
    if (run_.options.page.usePdfFonts && !diskRefusal_) {
        auto end = outcome == DocumentOutcome::Stopped ? html::PageHtmlWriter::DocumentEnd::Stopped
                                                       : html::PageHtmlWriter::DocumentEnd::Complete;
        reportProblem(run_.writer.writeDocumentFonts(outputFolder_, document.embeddedFonts(), run_.threads, end));
    }
    if (diskRefusal_) return reportDiskRefusal();
    if (outcome == DocumentOutcome::Stopped) return DocumentOutcome::Stopped;
    reportProblem(removeStaleOutput(outputFolder_, written));
    return DocumentOutcome::Converted;
}

// Taken up after a lost worker, the single document keeps the pages it
// wrote, up to the last one it finished.
void DocumentConverter::writeDocumentPages(const PageRange& range) {
    const Resumption& resumption = run_.resumption;
    bool keepSingleDocument = html::isSingleDocument(run_.options.page) && resumption.replayThrough >= range.start &&
                              resumption.singleDocumentBytes >= 0;
    if (keepSingleDocument) reportProblem(cutFileBack(outputFolder_ + "index.htm", resumption.singleDocumentBytes));
    else reportProblem(writeFrameSetPage(outputFolder_, title_, range.start, range.end, run_.options));
    reportProblem(writePageIndexPage(outputFolder_, title_, range.start, range.end, run_.options));
    reportProblem(writeNavigationPage(outputFolder_, title_, range.start, range.end, run_.options));
}

// The bookmark page needs the outline, and the outline's destinations the
// document's whole page list: on a long document a good part of a second
// before the first page. When the pages go to threads, a reading of its
// own, opened on a thread of its own, reads it meanwhile; otherwise, or
// when that reading does not open, it is read here, first or last.
DocumentConverter::BookmarkWriting DocumentConverter::startBookmarkPage(const engine::Document& document,
                                                                        const PageRange& range) {
    BookmarkWriting writing;
    if (run_.threads >= 2 && range.end > range.start && !run_.resumption.bookmarksFirst) {
        std::packaged_task<std::optional<platform::Status>()> write([this, range, reopener = document.reopener()] {
            platform::Result<engine::Document> own = reopener.open();
            if (!own) return std::optional<platform::Status>();
            platform::Status written = writeBookmarkPageFrom(own.value(), range);
            if (run_.events) run_.events->bookmarksWritten();
            return std::optional(written);
        });
        writing.outcome = write.get_future();
        try {
            writing.thread = platform::startThread<std::jthread>(std::move(write));
            return writing;
        } catch (const std::system_error&) {
            // No thread to be had: written here, as with one thread.
        }
    }
    std::promise<std::optional<platform::Status>> done;
    done.set_value(writeBookmarkPageFrom(document, range));
    if (run_.events) run_.events->bookmarksWritten();
    writing.outcome = done.get_future();
    return writing;
}

platform::Status DocumentConverter::finishBookmarkPage(BookmarkWriting& writing, const engine::Document& document,
                                                       const PageRange& range) {
    std::optional<platform::Status> written = writing.outcome.get();
    if (written) return *written;
    platform::Status status = writeBookmarkPageFrom(document, range);
    if (run_.events) run_.events->bookmarksWritten();
    return status;
}

platform::Status DocumentConverter::writeBookmarkPageFrom(const engine::Document& document, const PageRange& range) {
    return writeBookmarkPage(document.outline(), outputFolder_, title_, range.start, range.end, run_.options);
}

void DocumentConverter::reportProblem(const platform::Status& status) {
    if (!status.ok() && !noteDiskRefusal(status)) run_.reporter.showMessage(status.failure().message);
}

// True when the disk refused the write; the first refusal is kept for the
// document's report.
bool DocumentConverter::noteDiskRefusal(const platform::Status& status) {
    if (status.ok() || status.failure().kind != platform::FailureKind::DiskFull) return false;
    if (!diskRefusal_) diskRefusal_ = status.failure();
    return true;
}

// One report for the document, whatever else the disk refused after it.
DocumentOutcome DocumentConverter::reportDiskRefusal() {
    run_.reporter.fileSkipped(pdfPath_,
                              "the output folder " + outputFolder_ +
                                  " takes nothing more, the document was left unfinished: " + diskRefusal_->message);
    return DocumentOutcome::Skipped;
}

void DocumentConverter::copyNavigationImages() {
    platform::Status copied =
        platform::copyFolderFiles(platform::programFolder() + "images/", outputFolder_ + "images/");
    if (copied.ok() || noteDiskRefusal(copied)) return;
    run_.reporter.showMessage("the navigation pictures were not copied: " + copied.failure().message);
}

PageJob DocumentConverter::pageJob(const PageRange& range) const {
    PageJob job;
    job.budget = run_.pageBudget;
    job.budget.stopRequested = &run_.stopRequested;
    job.basePath = outputFolder_ + title_ + ".htm";
    job.start = range.start;
    job.options = &run_.options.page;
    job.resumption = &run_.resumption;
    job.events = run_.events;
    return job;
}

void DocumentConverter::tellPage(void (PageEvents::*step)(int), int page) {
    if (run_.events) (run_.events->*step)(page);
}

void DocumentConverter::tellFinished(int page) {
    if (!run_.events) return;
    std::error_code error;
    int64_t bytes = -1;
    if (html::isSingleDocument(run_.options.page)) {
        uintmax_t size = std::filesystem::file_size(outputFolder_ + "index.htm", error);
        bytes = error ? 0 : int64_t(size);
    }
    run_.events->pageFinished(page, bytes);
}

// The pages a lost worker left unsure go one at a time, the rest on as
// many threads as the run has.
DocumentOutcome DocumentConverter::convertPages(engine::Document& document, const PageRange& range) {
    int inTurnThrough = std::clamp(run_.resumption.serialThrough, range.start - 1, range.end);
    if (inTurnThrough >= range.start) {
        DocumentOutcome outcome = convertPagesInTurn(document, range.start, inTurnThrough, range);
        if (outcome != DocumentOutcome::Converted || inTurnThrough == range.end) return outcome;
    }
    int first = inTurnThrough + 1;
    int helpers = helperThreads(run_.threads, range.end - first + 1);
    if (helpers > 0) return convertPagesInParallel(document, helpers, first, range.end, range);
    return convertPagesInTurn(document, first, range.end, range);
}

DocumentOutcome DocumentConverter::convertPagesInTurn(engine::Document& document, int first, int last,
                                                      const PageRange& range) {
    PageJob job = pageJob(range);
    for (int page = first; page <= last; ++page) {
        if (!waitToStart(run_.pageStartGate, page, run_.stopRequested)) return DocumentOutcome::Stopped;
        if (diskRefusal_) break;
        if (!isReplayed(job, page)) reportProgress(page, range);
        PreparedPage prepared = preparePage(document, page, job);
        tellPage(&PageEvents::pageFinishing, page);
        finishPage(document, prepared, range);
        tellFinished(page);
    }
    return DocumentOutcome::Converted;
}

// The threads, this one among them, prepare pages ahead and finish them
// one at a time in page order, so the output is the same as with one
// thread. A page prepared without the sequences the pages before it left
// open is prepared again when finished, with them.
DocumentOutcome DocumentConverter::convertPagesInParallel(engine::Document& document, int helpers, int first, int last,
                                                          const PageRange& range) {
    PageJob job = pageJob(range);
    engine::MarkedContentStack inherited = document.openSequences();
    bool leftOutByStop = false;
    auto finish = [&](PreparedPage& prepared, engine::Document& own) {
        // A page is shown as under way once it is in hand, so that a stop
        // coming while it is shown still finishes it, as with one thread.
        if (!isReplayed(job, prepared.page)) reportProgress(prepared.page, range);
        tellPage(&PageEvents::pageFinishing, prepared.page);
        if (inherited.depth() > 0) {
            own.setOpenSequences(inherited);
            prepared = preparePage(own, prepared.page, job);
        }
        inherited = prepared.openAfter;
        leftOutByStop = leftOutByStop || (!prepared.extracted && run_.stopRequested.load() &&
                                          prepared.failure.kind == platform::FailureKind::OverBudget);
        finishPage(own, prepared, range);
        tellFinished(prepared.page);
        if (diskRefusal_) throw WritingEnded{};
    };
    ParallelPages pages(document.reopener(), helpers, job, first, last, run_.stopRequested, run_.pageStartGate);
    try {
        if (!pages.finishInOrder(document, finish)) return DocumentOutcome::Stopped;
    } catch (const WritingEnded&) {
        return DocumentOutcome::Converted;  // as far as the disk let it: convert() reports the refusal
    }
    // The last pages were under way when the stop came and one of them was
    // left out for it: the document was stopped, not converted.
    return leftOutByStop ? DocumentOutcome::Stopped : DocumentOutcome::Converted;
}

void DocumentConverter::reportProgress(int page, const PageRange& range) {
    run_.reporter.progress(ProgressBar::Total, ProgressStep::File, totalBarPosition(fileIndex_, fileCount_),
                           totalBarCaption(fileIndex_, fileCount_));
    run_.reporter.progress(ProgressBar::Current, ProgressStep::Page, currentBarPosition(page, range),
                           currentBarCaption(page, range));
}

// What is done in page order: the page's HTML (its style classes and its
// place in a single document follow the pages before it) and the reports.
void DocumentConverter::finishPage(engine::Document& document, PreparedPage& prepared, const PageRange& range) {
    if (isReplayed(pageJob(range), prepared.page)) return replayPage(document, prepared, range);
    int page = prepared.page;
    if (!prepared.extracted) {
        std::string reason = whyNotConverted(prepared);
        run_.reporter.pageSkipped(pdfPath_, page, reason);
        writeUnconvertedPage(document, page, range, reason);
        return;
    }
    engine::ExtractedPage& extracted = *prepared.extracted;
    const engine::LinkList* links = run_.options.writeLinks ? &extracted.links : nullptr;
    html::PageFiles files = html::writePageHtml(run_.writer, extracted.content, links, pagePathOf(pageJob(range), page),
                                                pageOptions_, range.start, prepared.image);
    reportPageFiles(page, files);
    if (files.ok()) run_.reporter.pageConverted(pdfPath_, page);
    if (extracted.skippedOperations > 0) run_.reporter.pageDamaged(pdfPath_, page, extracted.skippedOperations);
}

// A page an earlier worker wrote: taken into the writer as it was written,
// nothing written or reported again.
void DocumentConverter::replayPage(engine::Document& document, PreparedPage& prepared, const PageRange& range) {
    int page = prepared.page;
    if (!prepared.extracted) {
        writeUnconvertedPage(document, page, range, whyNotConverted(prepared), html::PageWrite::StateOnly);
        return;
    }
    engine::ExtractedPage& extracted = *prepared.extracted;
    const engine::LinkList* links = run_.options.writeLinks ? &extracted.links : nullptr;
    (void)html::writePageHtml(run_.writer, extracted.content, links, pagePathOf(pageJob(range), page), pageOptions_,
                              range.start, prepared.image, html::PageWrite::StateOnly);
}

// A page left out still gets its page file (and image), saying why, so that
// every link to it leads somewhere.
void DocumentConverter::writeUnconvertedPage(const engine::Document& document, int page, const PageRange& range,
                                             const std::string& notice, html::PageWrite write) {
    engine::PageContent content = unconvertedPage(document.pageSize(page), page, document.pageCount(),
                                                  resolutionForZoom(run_.options.pageZoom), notice);
    html::PageFiles files =
        convertPage(run_.writer, range.start, content, nullptr, outputFolder_ + title_ + ".htm", pageOptions_, write);
    reportProblem(files.html);
}

// The page file's failure is the one message the page step shows, as it
// always has; either failure marks the page as not converted.
void DocumentConverter::reportPageFiles(int page, const html::PageFiles& files) {
    if (noteDiskRefusal(files.image) || noteDiskRefusal(files.html)) return;
    std::string pageName = "page " + std::to_string(page);
    if (!files.html.ok()) {
        run_.reporter.showMessage(files.html.failure().message);
        run_.reporter.pageSkipped(pdfPath_, page, pageName + " was not written");
    } else if (!files.image.ok()) {
        run_.reporter.pageSkipped(pdfPath_, page, pageName + ": " + files.image.failure().message);
    }
}

}  // namespace folivex::job
