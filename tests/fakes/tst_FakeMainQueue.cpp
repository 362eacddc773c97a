/*
 * Checks a hand-driven clock: time moves only through advance(), which runs the work that falls
 * due on the way. The cases cover order, nested work, repeating timers and work queued from
 * another thread.
 */
#include "fakes/FakeMainQueue.h"

#include <QTest>
#include <QThread>

// Every timing test in the project stands on this clock, so its ordering rules are pinned here.
class FakeMainQueueTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runsInDeadlineOrderAndFifoOnTies() {
        FakeMainQueue queue;
        QStringList order;
        queue.after(0.10, [&] { order << "b@0.10"; });
        queue.after(0.06, [&] { order << "a@0.06"; });
        queue.after(0.10, [&] { order << "c@0.10"; });
        queue.async([&] { order << "async"; });
        queue.advance(0.05);
        // At 0.05 the 0.06 deadline is still ahead.
        QCOMPARE(order, QStringList{"async"});
        queue.advance(0.05);
        // A deadline reached exactly counts as due, and b precedes c because it was queued first.
        QCOMPARE(order, (QStringList{"async", "a@0.06", "b@0.10", "c@0.10"}));
        QCOMPARE(queue.now(), 0.10);
    }

    void workQueuedWhileAdvancingRunsWhenDue() {
        FakeMainQueue queue;
        QList<double> times;
        queue.after(0.06, [&] {
            times << queue.now();
            queue.after(0.04, [&] { times << queue.now(); });
        });
        queue.advance(0.2);
        // The inner delay counts from the running job's time, 0.06 + 0.04, not from the end of the
        // advance at 0.2.
        QCOMPARE(times, (QList<double>{0.06, 0.10}));
    }

    void repeatingTimerTicksUntilItsHandleIsGone() {
        FakeMainQueue queue;
        int ticks = 0;
        auto timer = queue.every(0.25, [&] { ++ticks; });
        queue.advance(1.0);
        // Ticks fall at 0.25, 0.5, 0.75 and 1.0.
        QCOMPARE(ticks, 4);
        timer.reset();
        queue.advance(1.0);
        QCOMPARE(ticks, 4);
    }

    void asyncFromAnotherThreadLandsOnTheMainThread() {
        FakeMainQueue queue;
        bool ranOnMain = false;
        QThread* worker = QThread::create([&] {
            QVERIFY(!queue.isMainThread());
            queue.async([&] { ranOnMain = queue.isMainThread(); });
        });
        worker->start();
        // Waiting first guarantees the work is queued before the queue is drained here.
        worker->wait();
        delete worker;
        queue.runUntilIdle();
        QVERIFY(ranOnMain);
    }
};

QTEST_GUILESS_MAIN(FakeMainQueueTest)
#include "tst_FakeMainQueue.moc"
