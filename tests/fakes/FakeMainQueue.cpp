/*
 * Runs queued work on a virtual clock kept in whole microseconds. One-shot and repeating work
 * share one map sorted by deadline and arrival, and advance takes entries from its front until the
 * next is due after the target. A repeating timer and its handle share a flag, which the handle
 * clears when destroyed.
 */
#include "fakes/FakeMainQueue.h"

#include <cmath>

namespace {
class FakeTimerHandle : public RepeatingTimer {
public:
    explicit FakeTimerHandle(std::shared_ptr<bool> alive) : alive_(std::move(alive)) {}
    ~FakeTimerHandle() override { *alive_ = false; }

private:
    std::shared_ptr<bool> alive_;
};
} // namespace

FakeMainQueue::FakeMainQueue() : mainThread_(QThread::currentThread()) {}

std::int64_t FakeMainQueue::toMicros(double seconds) {
    return std::llround(seconds * 1e6);
}

void FakeMainQueue::schedule(std::int64_t deadline, Entry entry) {
    QMutexLocker lock(&mutex_);
    // The growing sequence number keeps keys unique and equal deadlines in arrival order.
    entries_.emplace(Key{deadline, nextSequence_++}, std::move(entry));
}

void FakeMainQueue::async(std::function<void()> work) {
    std::int64_t now;
    {
        QMutexLocker lock(&mutex_);
        now = nowMicros_;
    }
    schedule(now, Entry{std::move(work), 0, nullptr});
}

void FakeMainQueue::after(double seconds, std::function<void()> work) {
    schedule(nowMicros_ + std::max<std::int64_t>(0, toMicros(seconds)), Entry{std::move(work), 0, nullptr});
}

std::unique_ptr<RepeatingTimer> FakeMainQueue::every(double seconds, std::function<void()> tick) {
    auto alive = std::make_shared<bool>(true);
    // At least 1, since an interval of 0 marks one-shot work.
    const std::int64_t interval = std::max<std::int64_t>(1, toMicros(seconds));
    schedule(nowMicros_ + interval, Entry{std::move(tick), interval, alive});
    return std::make_unique<FakeTimerHandle>(alive);
}

bool FakeMainQueue::isMainThread() const {
    return QThread::currentThread() == mainThread_;
}

std::size_t FakeMainQueue::pendingCount() const {
    QMutexLocker lock(&mutex_);
    std::size_t count = 0;
    // Entries of stopped timers stay in the map until their deadline, so they are skipped here.
    for (const auto& [key, entry] : entries_)
        if (!entry.alive || *entry.alive)
            ++count;
    return count;
}

void FakeMainQueue::advance(double seconds) {
    const std::int64_t target = nowMicros_ + std::max<std::int64_t>(0, toMicros(seconds));
    for (;;) {
        Entry entry;
        std::int64_t deadline;
        {
            QMutexLocker lock(&mutex_);
            if (entries_.empty() || entries_.begin()->first.first > target)
                break;
            auto first = entries_.begin();
            deadline = first->first.first;
            entry = std::move(first->second);
            entries_.erase(first);
            // The clock stands at the entry's own deadline while it runs, so delays it asks for
            // count from there.
            nowMicros_ = deadline;
        }
        if (entry.alive && !*entry.alive)
            continue;
        // Queued again before the tick runs, counting from the deadline: every(0.5) with
        // advance(1.2) ticks at 0.5 and 1.0 and leaves the next at 1.5.
        if (entry.intervalMicros > 0)
            schedule(deadline + entry.intervalMicros, Entry{entry.work, entry.intervalMicros, entry.alive});
        // Called without the lock, because the work may queue more and the mutex is not recursive.
        entry.work();
    }
    QMutexLocker lock(&mutex_);
    nowMicros_ = target;
}
