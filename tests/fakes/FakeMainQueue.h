#pragma once

#include "platform/MainQueue.h"

#include <QMutex>
#include <QThread>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

// Virtual time. Nothing runs until the test advances the clock; due work runs in deadline order, and
// work with equal deadlines runs first-in first-out. Work queued while advancing runs in the same
// advance when it falls due before its end.
class FakeMainQueue : public MainQueue {
public:
    FakeMainQueue();

    void async(std::function<void()> work) override;
    void after(double seconds, std::function<void()> work) override;
    std::unique_ptr<RepeatingTimer> every(double seconds, std::function<void()> tick) override;
    bool isMainThread() const override;

    // Moves the clock forward by `seconds`, running everything that falls due on the way.
    void advance(double seconds);
    // Runs what is due now, including work queued by that work (one or more "turns").
    void runUntilIdle() { advance(0); }

    double now() const { return double(nowMicros_) / 1e6; }
    std::size_t pendingCount() const;

private:
    struct Entry {
        std::function<void()> work;
        std::int64_t intervalMicros = 0; // repeating when > 0
        std::shared_ptr<bool> alive;     // repeating timers stop when their handle is gone
    };
    using Key = std::pair<std::int64_t, std::uint64_t>; // deadline, then arrival order

    void schedule(std::int64_t deadline, Entry entry);
    static std::int64_t toMicros(double seconds);

    mutable QMutex mutex_;
    std::map<Key, Entry> entries_;
    std::int64_t nowMicros_ = 0;
    std::uint64_t nextSequence_ = 0;
    QThread* mainThread_;
};
