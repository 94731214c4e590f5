/*
 * Takes one page through extraction and background painting, and turns whatever goes wrong into
 * fields of the PreparedPage it returns. preparePage first sorts out pages the job leaves out,
 * then runs extractAndPaint between the two page events. The document carries its open sequences
 * from page to page, so its state is copied into openAfter even for a page that yields no content.
 */
#include "job/PreparedPage.h"

#include "job/OutputPaths.h"

#include <exception>

namespace folivex::job {

std::string pagePathOf(const PageJob& job, int page) { return pagePathFor(job.basePath, job.start, page); }

bool isReplayed(const PageJob& job, int page) { return job.resumption && page <= job.resumption->replayThrough; }

namespace {

void extractAndPaint(engine::Document& document, int page, const PageJob& job, PreparedPage& prepared) {
    platform::Result<engine::ExtractedPage> extracted = document.extract(page, job.budget);
    // Taken before the failure check, so that a page that failed to extract still passes on what
    // is open.
    prepared.openAfter = document.openSequences();
    if (!extracted) {
        prepared.failure = extracted.failure();
        return;
    }
    // With replayThrough at 3, pages 1 to 3 get StateOnly and page 4 is the first to get ToDisk.
    html::PageWrite write = isReplayed(job, page) ? html::PageWrite::StateOnly : html::PageWrite::ToDisk;
    prepared.image = html::writePageImage(extracted->content, pagePathOf(job, page), *job.options, write);
    prepared.extracted = std::move(extracted.value());
}

}  // namespace

// A page an earlier worker was lost on: what the pages before it left open
// goes on to the next.
PreparedPage leftOutPage(engine::Document& document, int page, const std::string& reason) {
    PreparedPage prepared;
    prepared.page = page;
    prepared.crashed = true;
    prepared.failure = {platform::FailureKind::OverBudget, reason};
    prepared.openAfter = document.openSequences();
    return prepared;
}

PreparedPage preparePage(engine::Document& document, int page, const PageJob& job) {
    // Checked before the events: a left-out page reports neither pageStarted nor pagePrepared.
    if (job.resumption)
        if (auto found = job.resumption->leftOut.find(page); found != job.resumption->leftOut.end())
            return leftOutPage(document, page, found->second);
    PreparedPage prepared;
    prepared.page = page;
    if (job.events) job.events->pageStarted(page);
    try {
        extractAndPaint(document, page, job, prepared);
    } catch (const std::exception& error) {
        // Keeps the rule that a failed page has no extracted content.
        prepared.extracted.reset();
        prepared.crashed = true;
        prepared.failure = {platform::FailureKind::BadPage,
                            "page " + std::to_string(page) + " could not be converted: " + error.what()};
    }
    if (job.events) job.events->pagePrepared(page);
    return prepared;
}

}  // namespace folivex::job
