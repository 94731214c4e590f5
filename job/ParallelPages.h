// The pages of one document's range prepared on several threads, each
// thread with a document of its own, and handed out in page order. The
// thread that takes the pages prepares pages too while the next one is not
// ready, so that as many threads work as were asked for, not one more:
// on a machine with as many cores, a thread that only waited and wrote
// would take turns with the others for a core. Threads run at most a
// window of pages ahead of the page handed out last, so the memory held
// stays bounded whatever the document's length. Once a stop is requested
// no page is started; the pages under way are finished and still handed
// out. A page handed back when done with is freed by the thread that
// prepared it, which made its records: freeing them there keeps that
// thread's memory and counts to itself.
#pragma once

#include "engine/Document.h"
#include "job/PreparedPage.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace folivex::job {

class ParallelPages {
public:
    // One thread per document besides the caller's; pages `first` to `last`.
    ParallelPages(std::vector<engine::Document> documents, const PageJob& job, int first, int last,
                  const std::atomic<bool>& stopRequested);
    // Starts no more pages and waits for the threads.
    ~ParallelPages();
    ParallelPages(const ParallelPages&) = delete;
    ParallelPages& operator=(const ParallelPages&) = delete;

    // The next page in order; none after the last page, or once a stop has
    // left the next page unstarted. Until it is ready, the caller prepares
    // pages not yet started with `own`, its document of the same file.
    std::optional<PreparedPage> next(engine::Document& own);
    // A page next() handed out and the caller is done with.
    void giveBack(PreparedPage page);

private:
    void work(size_t worker);
    PreparedPage prepareOnItsOwn(engine::Document& document, int page) const;
    std::optional<int> claim(size_t worker, std::vector<PreparedPage>& spent);
    bool mayStartAnother() const { return !stopping() && nextToStart_ <= last_ && nextToStart_ < nextToHand_ + window_; }
    size_t caller() const { return documents_.size(); }  // the preparer number of the caller's pages
    bool stopping() const { return closing_ || stopRequested_.load(); }

    std::vector<engine::Document> documents_;
    const PageJob job_;
    const int last_;
    const int window_;
    const std::atomic<bool>& stopRequested_;

    std::mutex mutex_;  // guards everything below
    std::condition_variable changed_;
    int nextToStart_;
    int nextToHand_;
    bool closing_ = false;
    struct Ready {
        PreparedPage page;
        size_t worker;  // the thread that prepared it
    };
    std::map<int, Ready> ready_;
    std::map<int, size_t> handedOut_;              // page, the thread that prepared it
    std::vector<std::vector<PreparedPage>> spent_;  // given back, a list a thread
    std::vector<std::thread> threads_;
};

}  // namespace folivex::job
