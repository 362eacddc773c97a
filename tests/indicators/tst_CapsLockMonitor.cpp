#include "fakes/FakeCapsLockState.h"
#include "fakes/FakeMainQueue.h"
#include "indicators/CapsLockMonitor.h"

#include <QSignalSpy>
#include <QTest>

class CapsLockMonitorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsNothingUntilTheFirstTick() {
        FakeMainQueue queue;
        FakeCapsLockState state;
        state.on = true;
        CapsLockMonitor monitor(state, queue);
        QSignalSpy changes(&monitor, &CapsLockMonitor::isCapsLockOnChanged);
        QCOMPARE(state.reads, 0);
        QVERIFY(!monitor.isCapsLockOn());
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
        state.on = true;
        queue.advance(0.05);
        state.on = false;
        queue.advance(0.1);
        QCOMPARE(changes.count(), 0);

        state.on = true;
        queue.advance(0.25);
        monitor.refresh();
        monitor.refresh();
        QCOMPARE(changes.count(), 1);
        state.on = false;
        monitor.refresh();
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(1).at(0).toBool(), false);
    }

    void keepsPollingForever() {
        FakeMainQueue queue;
        FakeCapsLockState state;
        CapsLockMonitor monitor(state, queue);
        queue.advance(60.0);
        QCOMPARE(state.reads, 240);
    }
};

QTEST_GUILESS_MAIN(CapsLockMonitorTest)
#include "tst_CapsLockMonitor.moc"
