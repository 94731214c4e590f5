/*
 * Extracts one page and saves its image, gathering the outcome in one record. A failure reported
 * by extraction and a standard exception both end up in that record, and the crashed flag tells
 * them apart.
 */
#include "job/PreparedPage.h"

#include "job/OutputPaths.h"

#include <exception>

namespace folivex::job {

std::string pagePathOf(const PageJob& job, int page) { return pagePathFor(job.basePath, job.start, page); }

namespace {

void extractAndPaint(engine::Document& document, int page, const PageJob& job, PreparedPage& prepared) {
    platform::Result<engine::ExtractedPage> extracted = document.extract(page, job.budget);
    // Read before the failure check, so the record holds the open sequences even for a page that
    // failed to extract.
    prepared.openAfter = document.openSequences();
    if (!extracted) {
        prepared.failure = extracted.failure();
        return;
    }
    // Painting has to come first, because the next line moves the content away.
    prepared.image = html::writePageImage(extracted->content, pagePathOf(job, page), *job.options);
    prepared.extracted = std::move(extracted.value());
}

}  // namespace

PreparedPage preparePage(engine::Document& document, int page, const PageJob& job) {
    PreparedPage prepared;
    prepared.page = page;
    try {
        extractAndPaint(document, page, job, prepared);
    } catch (const std::exception& error) {
        // The exception may have come after extraction, so this keeps a failed page from looking
        // extracted.
        prepared.extracted.reset();
        prepared.crashed = true;
        prepared.failure = {platform::FailureKind::BadPage,
                            "page " + std::to_string(page) + " could not be converted: " + error.what()};
    }
    return prepared;
}

}  // namespace folivex::job
