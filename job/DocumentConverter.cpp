#include "job/DocumentConverter.h"

#include "html/PageOutput.h"
#include "job/DocumentOpener.h"
#include "job/DocumentPageText.h"
#include "job/DocumentPages.h"
#include "job/OutputFolder.h"
#include "job/OutputPaths.h"
#include "job/StaleOutput.h"
#include "job/ParallelPages.h"
#include "job/RefusedFontsMessage.h"
#include "job/UnconvertedPage.h"
#include "platform/AppFolders.h"
#include "platform/FileOperations.h"
#include "platform/ThreadStart.h"

#include <filesystem>
#include <algorithm>
#include <future>
#include <system_error>
#include <string>

namespace folivex::job {

namespace {

std::string absolutePath(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// The threads besides this one that share a document's pages.
int helperThreads(int threads, int pages) { return std::max(std::min(threads, pages) - 1, 0); }

}  // namespace

html::PageFiles convertPage(html::PageHtmlWriter& writer, int start, engine::PageContent& page,
                            const engine::LinkList* links, const std::string& basePath,
                            const html::PageOptions& options) {
    std::string pagePath = pagePathFor(basePath, start, page.pageNumber);
    return html::outputPage(writer, page, links, pagePath, options, start);
}

DocumentOutcome DocumentConverter::convert(const std::string& pdfPath, int fileIndex, int fileCount) {
    pdfPath_ = pdfPath;
    outputFolder_ = outputFolderFor(pdfPath, run_.outputRoot);
    title_ = documentTitleFor(pdfPath);
    fileIndex_ = fileIndex;
    fileCount_ = fileCount;

    OutputFolder folder(outputFolder_);
    if (!folder.usable()) {
        run_.reporter.fileSkipped(pdfPath_, folder.problem());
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
    PageRange range = clampPageRange(run_.options, pageCount);
    if (range.empty()) {
        run_.reporter.showMessage(pageRangeMessage(absolutePath(pdfPath_), pageCount));
        return DocumentOutcome::RangeError;
    }

    pageOptions_ = run_.options.page;
    pageOptions_.documentTitle = run_.options.useCustomTitle ? run_.options.customTitle : title_;
    pageOptions_.language = document.language();
    run_.writer.beginDocument();
    document.useEmbeddedFonts(run_.options.page.usePdfFonts);
    document.collectLinks(run_.options.writeLinks);
    writeDocumentPages(range);
    BookmarkWriting bookmarks = startBookmarkPage(document, range);
    copyNavigationImages();
    DocumentOutcome outcome = convertPages(document, range);
    reportProblem(finishBookmarkPage(bookmarks, document, range));
    if (auto refused = refusedFontsMessage(absolutePath(pdfPath_), document.embeddedFonts().fontsWithRefusedGlyphs()))
        run_.reporter.showMessage(*refused);
    // The fonts of the pages written, also when the run stopped between pages.
    if (run_.options.page.usePdfFonts)
        run_.writer.writeDocumentFonts(outputFolder_, document.embeddedFonts(), run_.threads,
                                       outcome == DocumentOutcome::Stopped
                                           ? html::PageHtmlWriter::DocumentEnd::Stopped
                                           : html::PageHtmlWriter::DocumentEnd::Complete);
    if (outcome == DocumentOutcome::Stopped) return DocumentOutcome::Stopped;
    if (html::isSingleDocument(run_.options.page)) removePageFiles();
    removeStaleOutput(
        outputFolder_,
        {pageCountOf(range.start, range.end), !html::isSingleDocument(run_.options.page),
         run_.options.page.writeImages ? html::imageExtensionOf(run_.options.page.imagesFormat) : nullptr});
    return DocumentOutcome::Converted;
}

void DocumentConverter::writeDocumentPages(const PageRange& range) {
    reportProblem(writeFrameSetPage(outputFolder_, title_, range.start, range.end, run_.options));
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
    if (run_.threads >= 2 && range.end > range.start) {
        std::packaged_task<std::optional<platform::Status>()> write([this, range, reopener = document.reopener()] {
            platform::Result<engine::Document> own = reopener.open();
            return own ? std::optional(writeBookmarkPageFrom(own.value(), range)) : std::nullopt;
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
    writing.outcome = done.get_future();
    return writing;
}

platform::Status DocumentConverter::finishBookmarkPage(BookmarkWriting& writing, const engine::Document& document,
                                                       const PageRange& range) {
    std::optional<platform::Status> written = writing.outcome.get();
    return written ? *written : writeBookmarkPageFrom(document, range);
}

platform::Status DocumentConverter::writeBookmarkPageFrom(const engine::Document& document, const PageRange& range) {
    return writeBookmarkPage(document.outline(), outputFolder_, title_, range.start, range.end, run_.options);
}

void DocumentConverter::reportProblem(const platform::Status& status) {
    if (!status.ok()) run_.reporter.showMessage(status.failure().message);
}

void DocumentConverter::copyNavigationImages() {
    platform::copyFolderFiles(platform::programFolder() + "images/", outputFolder_ + "images/");
}

PageJob DocumentConverter::pageJob(const PageRange& range) const {
    PageJob job;
    job.budget = run_.pageBudget;
    job.budget.stopRequested = &run_.stopRequested;
    job.basePath = outputFolder_ + title_ + ".htm";
    job.start = range.start;
    job.options = &run_.options.page;
    return job;
}

DocumentOutcome DocumentConverter::convertPages(engine::Document& document, const PageRange& range) {
    int helpers = helperThreads(run_.threads, range.end - range.start + 1);
    if (helpers > 0) return convertPagesInParallel(document, helpers, range);
    PageJob job = pageJob(range);
    for (int page = range.start; page <= range.end; ++page) {
        if (!waitToStart(run_.pageStartGate, page, run_.stopRequested)) return DocumentOutcome::Stopped;
        reportProgress(page, range);
        PreparedPage prepared = preparePage(document, page, job);
        finishPage(document, prepared, range);
    }
    return DocumentOutcome::Converted;
}

// The threads, this one among them, prepare pages ahead and finish them
// one at a time in page order, so the output is the same as with one
// thread. A page prepared without the sequences the pages before it left
// open is prepared again when finished, with them.
DocumentOutcome DocumentConverter::convertPagesInParallel(engine::Document& document, int helpers,
                                                          const PageRange& range) {
    PageJob job = pageJob(range);
    engine::MarkedContentStack inherited;
    bool leftOutByStop = false;
    auto finish = [&](PreparedPage& prepared, engine::Document& own) {
        // A page is shown as under way once it is in hand, so that a stop
        // coming while it is shown still finishes it, as with one thread.
        reportProgress(prepared.page, range);
        if (inherited.depth() > 0) {
            own.setOpenSequences(inherited);
            prepared = preparePage(own, prepared.page, job);
        }
        inherited = prepared.openAfter;
        leftOutByStop = leftOutByStop || (!prepared.extracted && run_.stopRequested.load() &&
                                          prepared.failure.kind == platform::FailureKind::OverBudget);
        finishPage(own, prepared, range);
    };
    ParallelPages pages(document.reopener(), helpers, job, range.start, range.end, run_.stopRequested,
                        run_.pageStartGate);
    if (!pages.finishInOrder(document, finish)) return DocumentOutcome::Stopped;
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
    int page = prepared.page;
    if (!prepared.extracted) {
        bool leftOut = prepared.crashed || prepared.failure.kind == platform::FailureKind::OverBudget;
        std::string reason = leftOut ? prepared.failure.message : "page " + std::to_string(page) + " could not be read";
        run_.reporter.pageSkipped(pdfPath_, page, reason);
        if (leftOut) writeUnconvertedPage(document, page, range, reason);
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

// A page left out still gets its page file (and image), saying why, so that
// every link to it leads somewhere.
void DocumentConverter::writeUnconvertedPage(const engine::Document& document, int page, const PageRange& range,
                                             const std::string& notice) {
    engine::PageContent content = unconvertedPage(document.pageSize(page), page, document.pageCount(),
                                                  resolutionForZoom(run_.options.pageZoom), notice);
    html::PageFiles files =
        convertPage(run_.writer, range.start, content, nullptr, outputFolder_ + title_ + ".htm", pageOptions_);
    if (!files.html.ok()) run_.reporter.showMessage(files.html.failure().message);
}

// The page file's failure is the one message the page step shows, as it
// always has; either failure marks the page as not converted.
void DocumentConverter::reportPageFiles(int page, const html::PageFiles& files) {
    std::string pageName = "page " + std::to_string(page);
    if (!files.html.ok()) {
        run_.reporter.showMessage(files.html.failure().message);
        run_.reporter.pageSkipped(pdfPath_, page, pageName + " was not written");
    } else if (!files.image.ok()) {
        run_.reporter.pageSkipped(pdfPath_, page, pageName + ": " + files.image.failure().message);
    }
}

void DocumentConverter::removePageFiles() {
    platform::removeFiles(platform::filesMatching(outputFolder_, "pg_", ".htm"));
}

}  // namespace folivex::job
