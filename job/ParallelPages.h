// The pages of one document's range prepared on several threads, each
// thread with a document of its own, and finished one at a time in page
// order. Every thread, the caller's among them, prepares pages and
// finishes the next one in order once it is ready and no other thread is
// finishing one: no thread waits for another to take its page, and the
// thread that prepared a page often finishes it too, with its records
// still at hand. Threads run at most a window of pages ahead of the page
// finished last, so the memory held stays bounded whatever the document's
// length. A page starts only once the run's page start gate lets it. Once a
// stop is requested no page is started; the pages under way are finished.
// A finished page is freed by the thread that prepared it, which made its
// records: freeing them there keeps that thread's memory and counts to
// itself.
#pragma once

#include "engine/Document.h"
#include "job/PageStartGate.h"
#include "job/PreparedPage.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace folivex::job {

class ParallelPages {
public:
    // What is done with each page in order, on whichever thread finishes
    // it, with that thread's document of the file.
    using FinishPage = std::function<void(PreparedPage& page, engine::Document& document)>;

    // `helpers` threads besides the caller's, each preparing pages with a
    // document `reopener` opens on it; pages `first` to `last`, each started
    // once `startGate` lets it. A thread whose document does not open takes
    // no part.
    ParallelPages(const engine::Document::Reopener& reopener, int helpers, const PageJob& job, int first, int last,
                  const std::atomic<bool>& stopRequested, const PageStartGate& startGate);
    ParallelPages(const ParallelPages&) = delete;
    ParallelPages& operator=(const ParallelPages&) = delete;

    // Prepares and finishes the pages, the caller's thread working with
    // `own`, a document of the same file, and returns once they are done:
    // true when every page was finished, false when a stop left the next
    // one unstarted. An error thrown by `finish` on any thread stops the
    // pages and is thrown again here.
    bool finishInOrder(engine::Document& own, const FinishPage& finish);

private:
    struct Ready {
        PreparedPage page;
        size_t preparer;  // the thread that prepared it
    };

    void help(size_t helper);
    void takePart(size_t preparer, engine::Document& document);
    void finishNext(std::unique_lock<std::mutex>& lock, size_t finisher, engine::Document& document);
    void prepareNext(std::unique_lock<std::mutex>& lock, size_t preparer, engine::Document& document);
    PreparedPage prepareOnItsOwn(engine::Document& document, int page) const;
    bool mayFinish() const { return !finishing_ && ready_.count(nextToFinish_) > 0; }
    bool mayStartAnother() const {
        return !stopping() && nextToStart_ <= last_ && nextToStart_ < nextToFinish_ + window_ &&
               gateLets(startGate_, nextToStart_);
    }
    // No page is left to finish: all are, or a stop or an error left the
    // next one unstarted.
    bool over() const {
        return error_ || nextToFinish_ > last_ || (!finishing_ && nextToFinish_ >= nextToStart_ && stopping());
    }
    bool stopping() const { return error_ != nullptr || stopRequested_.load(); }
    size_t caller() const { return helpers_.size(); }  // the preparer number of the caller's pages

    const engine::Document::Reopener reopener_;
    const PageJob job_;
    const int last_;
    const int window_;
    const std::atomic<bool>& stopRequested_;
    const PageStartGate& startGate_;
    FinishPage finish_;

    // A helper's document, opened on its thread; kept until all threads are
    // done, as the pages it prepared may outlive its thread.
    std::vector<std::optional<engine::Document>> helpers_;
    std::vector<std::thread> threads_;

    std::mutex mutex_;  // guards everything below
    std::condition_variable changed_;
    int nextToStart_;
    int nextToFinish_;
    bool finishing_ = false;  // a thread is finishing page nextToFinish_ - 1
    std::exception_ptr error_;
    std::map<int, Ready> ready_;
    std::vector<std::vector<PreparedPage>> spent_;  // finished, a list a preparer
};

}  // namespace folivex::job
