#include "platform/linux/QtMainQueue.h"

#include <QtTest>

// Repeating timers of one period share a Qt timer: the process wakes once per period.
class TestQtMainQueue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void timersOfOnePeriodTickTogether() {
        QObject context;
        QtMainQueue queue(&context);
        QList<QString> ticks;
        auto first = queue.every(0.02, [&] { ticks.append(QStringLiteral("first")); });
        auto second = queue.every(0.02, [&] { ticks.append(QStringLiteral("second")); });
        QVERIFY(QTest::qWaitFor([&] { return ticks.size() >= 6; }, 5000));
        // Each wake-up runs both, in the order they were made.
        for (qsizetype i = 0; i + 1 < ticks.size(); i += 2)
            QCOMPARE(ticks.mid(i, 2), (QList<QString>{QStringLiteral("first"), QStringLiteral("second")}));
    }

    void leavingDuringATick() {
        QObject context;
        QtMainQueue queue(&context);
        int firstTicks = 0, secondTicks = 0, thirdTicks = 0;
        std::unique_ptr<RepeatingTimer> second;
        std::unique_ptr<RepeatingTimer> first = queue.every(0.02, [&] {
            ++firstTicks;
            second.reset(); // one that has not ticked yet this time must not
            first.reset();  // and itself, the ticker's last subscriber
        });
        second = queue.every(0.02, [&] { ++secondTicks; });
        QVERIFY(QTest::qWaitFor([&] { return firstTicks > 0; }, 5000));
        auto third = queue.every(0.02, [&] { ++thirdTicks; }); // a fresh ticker for the same period
        QVERIFY(QTest::qWaitFor([&] { return thirdTicks >= 2; }, 5000));
        QCOMPARE(firstTicks, 1);
        QCOMPARE(secondTicks, 0);
    }

    void otherPeriodsKeepTheirOwn() {
        QObject context;
        QtMainQueue queue(&context);
        int fast = 0, slow = 0;
        auto fastTimer = queue.every(0.01, [&] { ++fast; });
        auto slowTimer = queue.every(0.2, [&] { ++slow; });
        QVERIFY(QTest::qWaitFor([&] { return slow >= 1; }, 5000));
        QVERIFY(fast >= 5);
    }
};

QTEST_GUILESS_MAIN(TestQtMainQueue)
#include "tst_QtMainQueue.moc"
