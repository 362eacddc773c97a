/*
 * Passes writes from callers to one worker thread through a mutex-guarded list holding at most one
 * waiting entry per path. The worker takes entries from the front and releases the mutex while
 * writing.
 */
#include "platform/BackgroundWriter.h"

#include "platform/AtomicFile.h"

#include <algorithm>
#include <optional>

BackgroundWriter::BackgroundWriter() : thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // going to sleep.
        const std::lock_guard lock(mutex_);
        isStopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void BackgroundWriter::write(const QString& path, Content content, FailureReport reportFailure) {
    {
        const std::lock_guard lock(mutex_);
        Write next{path, std::move(content), std::move(reportFailure)};
        const auto waiting = std::find_if(pending_.begin(), pending_.end(),
                                          [&path](const Write& write) { return write.path == path; });
        if (waiting != pending_.end())
            *waiting = std::move(next); // the newer content replaces the one not yet written
        else
            pending_.append(std::move(next));
    }
    wake_.notify_one();
}

void BackgroundWriter::flush() {
    std::unique_lock lock(mutex_);
    // An empty list is not enough, as the entry being written has already left it.
    done_.wait(lock, [this] { return pending_.isEmpty() && !isWriting_; });
}

void BackgroundWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return isStopping_ || !pending_.isEmpty(); });
        // Stopping ends the loop only once the list is empty.
        if (pending_.isEmpty())
            return; // stopping, with everything written
        const Write write = pending_.takeFirst();
        isWriting_ = true;
        // Unlocked so callers can queue meanwhile; newer content for this same path becomes a new
        // entry, written afterwards.
        lock.unlock();
        if (const std::optional<QString> error = writeFileAtomically(write.path, write.content()))
            write.reportFailure(*error);
        lock.lock();
        isWriting_ = false;
        if (pending_.isEmpty())
            done_.notify_all();
    }
}
