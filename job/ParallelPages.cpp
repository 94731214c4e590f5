#include "job/ParallelPages.h"

#include "platform/ThreadStart.h"

#include <algorithm>
#include <system_error>

namespace folivex::job {

namespace {

// Pages per thread that may be prepared or waiting to be finished.
constexpr int PagesPerThread = 2;

}  // namespace

ParallelPages::ParallelPages(const engine::Document::Reopener& reopener, int helpers, const PageJob& job, int first,
                             int last, const std::atomic<bool>& stopRequested, const PageStartGate& startGate)
    : reopener_(reopener),
      job_(job),
      last_(last),
      window_(PagesPerThread * (std::max(helpers, 0) + 1)),
      stopRequested_(stopRequested),
      startGate_(startGate),
      helpers_(size_t(std::max(helpers, 0))),
      nextToStart_(first),
      nextToFinish_(first),
      spent_(helpers_.size() + 1) {}

bool ParallelPages::finishInOrder(engine::Document& own, const FinishPage& finish) {
    finish_ = finish;
    threads_.reserve(helpers_.size());
    try {
        for (size_t helper = 0; helper < helpers_.size(); ++helper)
            threads_.push_back(platform::startThread([this, helper] { help(helper); }));
    } catch (const std::system_error&) {
        // No more threads to be had: the ones started and this one do the work.
    }
    takePart(caller(), own);
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
    if (error_) std::rethrow_exception(error_);
    return nextToFinish_ > last_;
}

// Opening a document takes a while on a long one: each helper opens its
// own, while the caller already prepares pages.
void ParallelPages::help(size_t helper) {
    platform::Result<engine::Document> opened = reopener_.open();
    if (!opened) return;
    takePart(helper, helpers_[helper].emplace(std::move(opened.value())));
}

// Finishing comes first: it lets the window move on. A thread with nothing
// to do looks again every StopPoll, as the stop flag and the start gate
// change without notifying anyone.
void ParallelPages::takePart(size_t me, engine::Document& document) {
    std::unique_lock lock(mutex_);
    while (!over()) {
        if (mayFinish()) finishNext(lock, me, document);
        else if (mayStartAnother()) prepareNext(lock, me, document);
        else changed_.wait_for(lock, StopPoll);
    }
    changed_.notify_all();
}

void ParallelPages::finishNext(std::unique_lock<std::mutex>& lock, size_t me, engine::Document& document) {
    auto found = ready_.find(nextToFinish_);
    Ready ready = std::move(found->second);
    ready_.erase(found);
    ++nextToFinish_;
    finishing_ = true;
    lock.unlock();
    changed_.notify_all();
    std::exception_ptr error;
    try {
        finish_(ready.page, document);
    } catch (...) {
        error = std::current_exception();
    }
    if (ready.preparer == me) ready.page = {};  // freed here, outside the lock
    lock.lock();
    finishing_ = false;
    if (error && !error_) error_ = error;
    if (ready.preparer != me) spent_[ready.preparer].push_back(std::move(ready.page));
    changed_.notify_all();
}

// The thread's pages finished meanwhile are freed before it prepares the
// next one, outside the lock.
void ParallelPages::prepareNext(std::unique_lock<std::mutex>& lock, size_t me, engine::Document& document) {
    int page = nextToStart_++;
    std::vector<PreparedPage> spent;
    spent.swap(spent_[me]);
    lock.unlock();
    spent.clear();
    PreparedPage prepared = prepareOnItsOwn(document, page);
    lock.lock();
    ready_.emplace(page, Ready{std::move(prepared), me});
    changed_.notify_all();
}

// Each page starts as if the pages before it had closed every sequence
// they opened; the finishing step redoes the rare page that inherits open
// ones.
PreparedPage ParallelPages::prepareOnItsOwn(engine::Document& document, int page) const {
    document.setOpenSequences({});
    return preparePage(document, page, job_);
}

}  // namespace folivex::job
