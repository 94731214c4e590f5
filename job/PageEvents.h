// The steps of a document's conversion that whoever watches it (the
// supervisor of a worker process) needs to see: when a page is being worked
// on, so that a page that never ends can be told from one that waits its
// turn, and how far the document has come. Every call may come from any of
// the document's threads.
#pragma once

#include <cstdint>

namespace folivex::job {

class PageEvents {
public:
    virtual ~PageEvents() = default;
    // The document is open and holds `pages` pages.
    virtual void documentOpened(int pages) = 0;
    virtual void bookmarksWritten() = 0;
    // A page is read and painted between these two.
    virtual void pageStarted(int page) = 0;
    virtual void pagePrepared(int page) = 0;
    // ... and written, in page order, between these two; in single-document
    // mode the document is `documentBytes` long after the page (-1: not in
    // that mode).
    virtual void pageFinishing(int page) = 0;
    virtual void pageFinished(int page, int64_t documentBytes) = 0;
};

}  // namespace folivex::job
