// One page of a document taken as far as it can go on its own: extracted
// and its background image painted and saved. What is left (the page's
// HTML, its reports) depends on the pages before it and is done in page
// order by the document's converter.
#pragma once

#include "engine/Document.h"
#include "engine/MarkedContentStack.h"
#include "engine/PageBudget.h"
#include "html/PageOptions.h"
#include "html/PageOutput.h"
#include "job/DocumentWork.h"
#include "job/PageEvents.h"

#include <optional>
#include <string>

namespace folivex::job {

// What every page of one document is prepared with.
struct PageJob {
    engine::PageBudget budget;  // its stop flag is the run's
    std::string basePath;       // output folder, document title, ".htm"
    int start = 1;              // the range's first page, which becomes pg_0001
    const html::PageOptions* options = nullptr;
    // Pages already written, read again only for what later pages depend
    // on, and pages left out unread (see Resumption); may be null.
    const Resumption* resumption = nullptr;
    PageEvents* events = nullptr;  // may be null
};

// Whether `page` is one the job reads again without writing it.
bool isReplayed(const PageJob& job, int page);

// Moved, never copied: a page's records are large, and a copy would be
// made and freed on threads other than the one that prepared them.
struct PreparedPage {
    PreparedPage() = default;
    PreparedPage(PreparedPage&&) = default;
    PreparedPage& operator=(PreparedPage&&) = default;
    PreparedPage(const PreparedPage&) = delete;
    PreparedPage& operator=(const PreparedPage&) = delete;

    int page = 0;
    std::optional<engine::ExtractedPage> extracted;  // none: `failure` says why
    platform::Failure failure;
    bool crashed = false;  // the failure is an error inside the page's work
    html::PageImage image;
    // The marked-content sequences the document holds open after the page.
    engine::MarkedContentStack openAfter;
};

// The page file's path of `page`.
std::string pagePathOf(const PageJob& job, int page);

// Extracts `page` from `document` and paints and saves its image (a page
// replayed: marks its text as the image would, saving none). Safe to call
// for different documents on different threads at once; an error inside
// (memory running out) becomes the page's failure. A page the job leaves
// out is not read: it comes back failed with the reason the job gives.
PreparedPage preparePage(engine::Document& document, int page, const PageJob& job);

}  // namespace folivex::job
