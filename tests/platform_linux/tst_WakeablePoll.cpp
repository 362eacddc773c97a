/*
 * Checks when a WakeablePoll asks its question, on a fake queue whose clock the tests move with
 * advance, so asks can be counted exactly without waiting in real time. The callback counts into
 * asks, which is set back to zero to measure one phase apart from the one before.
 */
#include "fakes/FakeMainQueue.h"
#include "platform/linux/input_methods/WakeablePoll.h"

#include <QtTest>
#include <memory>

class TestWakeablePoll : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutWakesItNeverRests() {
        FakeMainQueue queue;
        int asks = 0;
        WakeablePoll poll(
            queue, [&] { ++asks; }, false);
        QCOMPARE(asks, 1); // at once
        queue.advance(60);
        QCOMPARE(asks, 1 + int(60 / WakeablePoll::busyPeriod));
        QVERIFY(!poll.isIdle());
    }

    void restsAfterAQuietSpellAndWakesOnInput() {
        FakeMainQueue queue;
        int asks = 0;
        WakeablePoll poll(
            queue, [&] { ++asks; }, true);
        queue.advance(WakeablePoll::quietSpell);
        QVERIFY(poll.isIdle());

        asks = 0;
        queue.advance(60);
        QCOMPARE(asks, int(60 / WakeablePoll::idlePeriod)); // a slow look for switches no input caused

        asks = 0;
        poll.wake();
        QCOMPARE(asks, 1);
        QVERIFY(!poll.isIdle());
        queue.advance(WakeablePoll::followUpDelays.back());
        // One ask at the wake itself and one for each follow-up; advancing by the last delay
        // reaches them all.
        QCOMPARE(asks, 1 + int(WakeablePoll::followUpDelays.size()));
        queue.advance(WakeablePoll::quietSpell);
        QVERIFY(poll.isIdle());
    }

    void aBurstOfInputSharesOneRoundOfFollowUps() {
        FakeMainQueue queue;
        int asks = 0;
        WakeablePoll poll(
            queue, [&] { ++asks; }, true);
        asks = 0;
        for (int i = 0; i < 5; ++i)
            poll.wake();
        queue.advance(WakeablePoll::followUpDelays.back());
        // Five wakes ask five times at once but share their follow-ups, so the delays are counted
        // once and not five times over.
        QCOMPARE(asks, 5 + int(WakeablePoll::followUpDelays.size()));
    }

    void aChangedAnswerKeepsItBusy() {
        FakeMainQueue queue;
        WakeablePoll poll(
            queue, [] {}, true);
        queue.advance(WakeablePoll::quietSpell - 1);
        poll.keepBusy();
        // With a quiet spell of Q, keepBusy at Q - 1 moves the rest to 2Q - 1. This step reaches
        // 2Q - 1.5, still busy, and the next one 2Q - 0.5, idle.
        queue.advance(WakeablePoll::quietSpell - 0.5);
        QVERIFY(!poll.isIdle());
        queue.advance(1);
        QVERIFY(poll.isIdle());
    }

    void followUpsDueAfterThePollIsGoneDoNothing() {
        FakeMainQueue queue;
        int asks = 0;
        auto poll = std::make_unique<WakeablePoll>(
            queue, [&] { ++asks; }, true);
        poll->wake();
        poll.reset();
        // Cleared after the poll is gone, so that just a follow-up still in the queue could raise
        // it.
        asks = 0;
        queue.advance(1);
        QCOMPARE(asks, 0);
    }
};

QTEST_GUILESS_MAIN(TestWakeablePoll)
#include "tst_WakeablePoll.moc"
