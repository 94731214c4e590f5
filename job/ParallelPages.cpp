#include "job/ParallelPages.h"

#include <chrono>

namespace folivex::job {

namespace {

// Pages per thread that may be prepared or waiting to be handed out.
constexpr int PagesPerThread = 2;
// How often a waiting thread looks at the stop flag, which a signal
// handler may set without notifying anyone.
constexpr std::chrono::milliseconds StopPoll{50};

}  // namespace

ParallelPages::ParallelPages(std::vector<engine::Document> documents, const PageJob& job, int first, int last,
                             const std::atomic<bool>& stopRequested)
    : documents_(std::move(documents)),
      job_(job),
      last_(last),
      window_(PagesPerThread * int(documents_.size() + 1)),
      stopRequested_(stopRequested),
      nextToStart_(first),
      nextToHand_(first),
      spent_(documents_.size()) {
    threads_.reserve(documents_.size());
    for (size_t worker = 0; worker < documents_.size(); ++worker) threads_.emplace_back([this, worker] { work(worker); });
}

ParallelPages::~ParallelPages() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

// The next page to prepare. The thread's pages given back meanwhile come
// out in `spent`, to be freed outside the lock.
std::optional<int> ParallelPages::claim(size_t worker, std::vector<PreparedPage>& spent) {
    std::unique_lock lock(mutex_);
    spent.swap(spent_[worker]);
    for (;;) {
        if (stopping() || nextToStart_ > last_) return std::nullopt;
        if (mayStartAnother()) return nextToStart_++;
        changed_.wait_for(lock, StopPoll);
    }
}

// Each page starts as if the pages before it had closed every sequence
// they opened; next()'s caller redoes the rare page that inherits open
// ones.
PreparedPage ParallelPages::prepareOnItsOwn(engine::Document& document, int page) const {
    document.setOpenSequences({});
    return preparePage(document, page, job_);
}

void ParallelPages::work(size_t worker) {
    engine::Document& document = documents_[worker];
    std::vector<PreparedPage> spent;
    while (std::optional<int> page = claim(worker, spent)) {
        spent.clear();
        PreparedPage prepared = prepareOnItsOwn(document, *page);
        {
            std::lock_guard lock(mutex_);
            ready_.emplace(*page, Ready{std::move(prepared), worker});
        }
        changed_.notify_all();
    }
}

std::optional<PreparedPage> ParallelPages::next(engine::Document& own) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (nextToHand_ > last_) return std::nullopt;
        if (auto found = ready_.find(nextToHand_); found != ready_.end()) {
            PreparedPage page = std::move(found->second.page);
            handedOut_.emplace(nextToHand_, found->second.worker);
            ready_.erase(found);
            ++nextToHand_;
            lock.unlock();
            changed_.notify_all();
            return page;
        }
        if (nextToHand_ >= nextToStart_ && stopping()) return std::nullopt;
        if (mayStartAnother()) {
            int page = nextToStart_++;
            lock.unlock();
            PreparedPage prepared = prepareOnItsOwn(own, page);
            lock.lock();
            ready_.emplace(page, Ready{std::move(prepared), caller()});
            continue;
        }
        changed_.wait_for(lock, StopPoll);
    }
}

void ParallelPages::giveBack(PreparedPage page) {
    std::unique_lock lock(mutex_);
    auto made = handedOut_.find(page.page);
    if (made == handedOut_.end()) return;
    size_t preparer = made->second;
    handedOut_.erase(made);
    if (preparer == caller()) {
        lock.unlock();  // the caller's own page is freed here, outside the lock
        return;
    }
    spent_[preparer].push_back(std::move(page));
}

}  // namespace folivex::job
