/*
 * Drives the coordinator through small text scripts and checks what an event returns, which
 * application is left active and how far the generation moves. A table row's setup steps and its
 * event go through the same interpreter, run(), and describe() turns states into short strings
 * that can be compared. Each row gets a new coordinator, so rows share no state. A separate test
 * checks that the generation handed back by an activation is the coordinator's new one.
 */
#include "policy/AppInputStateCoordinator.h"

#include <QTest>

// Steps are written as "activate <app> [<method>]", "deactivate <app>", "reset" and
// "update <app> <method>"; states and results as "<app>:<method or ->" or "none".
namespace {
QString describe(const std::optional<ActiveAppInputState>& state) {
    if (!state)
        return QStringLiteral("none");
    // The text carries the method's name but not its id: A with method k reads "A:k", and A
    // without a method reads "A:-".
    return state->bundleId + u':' + (state->inputMethod ? state->inputMethod->name : QStringLiteral("-"));
}

QString run(AppInputStateCoordinator& coordinator, const QString& step) {
    const QStringList words = step.split(u' ');
    const QString& op = words.at(0);
    // The id is derived from the name: "activate A k" gives the name k with the id "id.k", while
    // "activate A" has no third word and gives no method.
    const auto method = [&](int index) -> std::optional<SavedInputMethod> {
        if (words.size() <= index)
            return std::nullopt;
        return SavedInputMethod{words.at(index), QStringLiteral("id.") + words.at(index)};
    };
    if (op == u"activate")
        return QStringLiteral("previous=") +
               describe(coordinator.activate(words.at(1), method(2)).previousState);
    if (op == u"deactivate")
        return describe(coordinator.deactivate(words.at(1)));
    if (op == u"reset")
        return describe(coordinator.resetActiveState());
    // An update step must carry a third word, because the optional method is dereferenced here.
    if (op == u"update")
        return coordinator.updateInputMethod(words.at(1), *method(2)) ? QStringLiteral("true")
                                                                      : QStringLiteral("false");
    // qFatal aborts the process, so a mistyped step needs no return value and cannot pass as a
    // result.
    qFatal("unknown step");
}
} // namespace

class AppInputStateCoordinatorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void transitions_data() {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("generationStep");

        QTest::newRow("none active, activate B") << QStringList{} << "activate B m"
                                                 << "previous=none"
                                                 << "B:m" << 1;
        QTest::newRow("A active, activate B") << QStringList{"activate A k"} << "activate B m"
                                              << "previous=A:k"
                                              << "B:m" << 1;
        // Activating the active application again reports no previous state, but a method it
        // lacked is filled in.
        QTest::newRow("A without method, activate A with one") << QStringList{"activate A"} << "activate A m"
                                                               << "previous=none"
                                                               << "A:m" << 1;
        // A method already known wins over the one passed in: k stays and m is dropped, though the
        // generation still moves.
        QTest::newRow("A with method, activate A with another")
            << QStringList{"activate A k"} << "activate A m"
            << "previous=none"
            << "A:k" << 1;
        QTest::newRow("A with method, activate A without") << QStringList{"activate A k"} << "activate A"
                                                           << "previous=none"
                                                           << "A:k" << 1;
        QTest::newRow("A active, deactivate A") << QStringList{"activate A k"} << "deactivate A"
                                                << "A:k"
                                                << "none" << 1;
        // B's deactivation arrives after A took over, so it must leave both A and the generation
        // alone.
        QTest::newRow("A active, late deactivate B")
            << QStringList{"activate B j", "activate A k"} << "deactivate B"
            << "none"
            << "A:k" << 0;
        QTest::newRow("none active, deactivate B") << QStringList{} << "deactivate B"
                                                   << "none"
                                                   << "none" << 0;
        QTest::newRow("A active, reset") << QStringList{"activate A k"} << "reset"
                                         << "A:k"
                                         << "none" << 1;
        // A reset moves the generation even with nothing to clear, unlike a deactivation that
        // matches no active application.
        QTest::newRow("none active, reset") << QStringList{} << "reset"
                                            << "none"
                                            << "none" << 1;
        QTest::newRow("after reset, deactivate the old app")
            << QStringList{"activate A k", "reset"} << "deactivate A"
            << "none"
            << "none" << 0;
        // An update changes the state in place, so the generation stays where it was.
        QTest::newRow("A active, update A") << QStringList{"activate A k"} << "update A m"
                                            << "true"
                                            << "A:m" << 0;
        QTest::newRow("A without method, update A") << QStringList{"activate A"} << "update A m"
                                                    << "true"
                                                    << "A:m" << 0;
        QTest::newRow("B active, update A") << QStringList{"activate B k"} << "update A m"
                                            << "false"
                                            << "B:k" << 0;
        QTest::newRow("none active, update A") << QStringList{} << "update A m"
                                               << "false"
                                               << "none" << 0;
        // The accented letter is one code point in the setup and a letter plus a combining accent
        // in the event. The two must match, and the result keeps the spelling that was stored
        // first.
        QTest::newRow("ids compare canonically")
            << QStringList{"activate caf\u00e9 k"} << "deactivate cafe\u0301"
            << "caf\u00e9:k"
            << "none" << 1;
        QTest::newRow("ids compare case-sensitively")
            << QStringList{"activate org.Foo k"} << "deactivate org.foo"
            << "none"
            << "org.Foo:k" << 0;
    }
    void transitions() {
        QFETCH(QStringList, setup);
        QFETCH(QString, event);
        QFETCH(QString, result);
        QFETCH(QString, state);
        QFETCH(int, generationStep);

        AppInputStateCoordinator coordinator;
        for (const QString& step : setup)
            run(coordinator, step);
        // Read after the setup, so that generationStep counts the event alone: with A activated
        // before, activating B goes from 1 to 2, a step of 1.
        const std::int64_t before = coordinator.generation();
        QCOMPARE(run(coordinator, event), result);
        QCOMPARE(describe(coordinator.activeState()), state);
        QCOMPARE(coordinator.generation() - before, std::int64_t(generationStep));
    }

    void activationCarriesTheNewGeneration() {
        AppInputStateCoordinator coordinator;
        for (int n = 1; n <= 5; ++n) {
            // Odd n activates A and even n activates B, so n = 5 leaves A active. The comparison
            // after the loop relies on that to see no previous state.
            const Activation activation = coordinator.activate(n % 2 ? "A" : "B", std::nullopt);
            QCOMPARE(activation.generation, std::int64_t(n));
        }
        QCOMPARE(coordinator.generation(), std::int64_t(5));
        // The same application twice: no previous state, a new generation both times.
        QCOMPARE(coordinator.activate("A", std::nullopt), (Activation{std::nullopt, 6}));
        QCOMPARE(coordinator.activate("A", std::nullopt), (Activation{std::nullopt, 7}));
    }
};

QTEST_GUILESS_MAIN(AppInputStateCoordinatorTest)
#include "tst_AppInputStateCoordinator.moc"
