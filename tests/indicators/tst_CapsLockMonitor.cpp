/*
 * Drives the monitor with a fake key state and a fake clock, and counts both the readings it takes
 * and the changes it publishes. A polled state is read every 0.25 seconds; an announced one is
 * read once after that interval and then on each announcement. The spy is attached before the
 * clock moves, so the first reading's signal is caught too.
 */
#include "fakes/FakeCapsLockState.h"
#include "fakes/FakeMainQueue.h"
#include "indicators/CapsLockMonitor.h"

#include <QSignalSpy>
#include <QTest>

class CapsLockMonitorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Polled or announced, a state already on is first read one poll interval after the start.
    void readsNothingUntilTheFirstTick_data() {
        QTest::addColumn<bool>("announces");
        QTest::newRow("polled") << false;
        QTest::newRow("announced") << true;
    }
    void readsNothingUntilTheFirstTick() {
        QFETCH(bool, announces);
        FakeMainQueue queue;
        FakeCapsLockState state(announces);
        state.on = true;
        CapsLockMonitor monitor(state, queue);
        QSignalSpy changes(&monitor, &CapsLockMonitor::isCapsLockOnChanged);
        QCOMPARE(state.reads, 0);
        QVERIFY(!monitor.isCapsLockOn());
        // 0.24 stops just short of the 0.25 interval; the next 0.01 reaches it.
        queue.advance(0.24);
        QVERIFY(!monitor.isCapsLockOn());
        queue.advance(0.01);
        QVERIFY(monitor.isCapsLockOn());
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toBool(), true);
    }

    void publishesOnlyRealFlips() {
        FakeMainQueue queue;
        FakeCapsLockState state;
        CapsLockMonitor monitor(state, queue);
        QSignalSpy changes(&monitor, &CapsLockMonitor::isCapsLockOnChanged);
        queue.advance(1.0);
        QCOMPARE(changes.count(), 0);

        // On and off again between two ticks is never seen.
        queue.advance(0.1);
        // On from 1.1 to 1.15, between the ticks at 1.0 and 1.25, so both ticks read off.
        state.on = true;
        queue.advance(0.05);
        state.on = false;
        queue.advance(0.1);
        QCOMPARE(changes.count(), 0);

        state.on = true;
        queue.advance(0.25);
        // The tick at 1.5 has already published the change, so these readings find nothing new.
        monitor.refresh();
        monitor.refresh();
        QCOMPARE(changes.count(), 1);
        state.on = false;
        // refresh() publishes without waiting for the next tick.
        monitor.refresh();
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(1).at(0).toBool(), false);
    }

    void announcedChangesArePublishedAtOnceWithoutATimer() {
        FakeMainQueue queue;
        FakeCapsLockState state(true);
        CapsLockMonitor monitor(state, queue);
        QSignalSpy changes(&monitor, &CapsLockMonitor::isCapsLockOnChanged);
        queue.advance(0.25);
        QCOMPARE(state.reads, 1);
        // The first reading was a single job; nothing is left queued to poll.
        QCOMPARE(queue.pendingCount(), std::size_t(0));

        state.press();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toBool(), true);
        state.press();
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(1).at(0).toBool(), false);
        // An announcement that changes nothing publishes nothing.
        Q_EMIT state.capsLockChanged();
        QCOMPARE(changes.count(), 2);

        queue.advance(60.0);
        // One first reading, two presses and one empty announcement make 4; a minute of waiting
        // adds none.
        QCOMPARE(state.reads, 4);
    }

    void announcementsEndWithTheMonitor() {
        FakeMainQueue queue;
        FakeCapsLockState state(true);
        { CapsLockMonitor monitor(state, queue); }
        state.press();
        queue.advance(1.0); // neither the announcement nor the first reading reaches the monitor
        QCOMPARE(state.reads, 0);
    }

    void keepsPollingForever() {
        FakeMainQueue queue;
        FakeCapsLockState state;
        CapsLockMonitor monitor(state, queue);
        queue.advance(60.0);
        // 60 / 0.25 = 240 readings, with no change needed to keep them going.
        QCOMPARE(state.reads, 240);
    }
};

QTEST_GUILESS_MAIN(CapsLockMonitorTest)
#include "tst_CapsLockMonitor.moc"
