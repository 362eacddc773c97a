// bench_select_hold [switches]
//
// How long a selection holds the main thread with fcitx5 and IBus, against the real daemons:
//   blocking  the D-Bus calls a selection waited for before (fcitx5: SetCurrentIM, then the read-back
//             of CurrentInputMethod; IBus: SetGlobalEngine), each made with QDBus::Block;
//   select()  the backends' select(), which returns at once and answers on a later turn.
// For each: the time the main thread is held (inside the call), the time until the answer, and the
// longest gap of a 5 ms timer meanwhile (what a HUD or a poll would have waited). A fresh daemon loads
// the engine on its first switch to it (fcitx5's pinyin takes about a second), so each way gets a
// daemon of its own and its first two switches are shown apart from the rest.
#include "input_methods/PrivateDesktop.h"
#include "platform/linux/QtMainQueue.h"
#include "platform/linux/input_methods/DBusCalls.h"
#include "platform/linux/input_methods/Fcitx5InputSources.h"
#include "platform/linux/input_methods/IBusInputSources.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
double percentile(QList<double> values, double fraction) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(fraction * double(values.size()))));
}

struct Switches {
    QList<double> held, answered, longestGap; // milliseconds, one per switch
    int failed = 0;
};

void report(const char* what, const Switches& all) {
    std::printf("%s (%lld switches, %d refused):\n", what, static_cast<long long>(all.held.size()),
                all.failed);
    for (qsizetype i = 0; i < std::min<qsizetype>(2, all.held.size()); ++i)
        std::printf(
            "  switch %lld (loads its engine): held %.3f ms, answered after %.1f ms, longest loop gap "
            "%.1f ms\n",
            static_cast<long long>(i + 1), all.held.at(i), all.answered.at(i), all.longestGap.at(i));
    const auto rest = [](const QList<double>& values) { return values.mid(2); };
    std::printf("  the rest: held median %.3f ms, max %.3f ms; answered median %.1f ms, max %.1f ms; "
                "longest loop gap median %.1f ms, max %.1f ms\n",
                percentile(rest(all.held), 0.5), percentile(rest(all.held), 1.0),
                percentile(rest(all.answered), 0.5), percentile(rest(all.answered), 1.0),
                percentile(rest(all.longestGap), 0.5), percentile(rest(all.longestGap), 1.0));
    std::fflush(stdout);
}

// Times one selection: `select` starts it and calls its argument with the status once answered.
void timeSwitch(Switches& into, const std::function<void(std::function<void(int)>)>& select) {
    QElapsedTimer sinceTick;
    double longestGap = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });
    ticker.start(5);
    sinceTick.start();

    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    double answeredAt = -1;
    int status = 0;
    select([&](int answer) {
        status = answer;
        answeredAt = double(clock.nsecsElapsed()) / 1e6;
        loop.quit();
    });
    const double held = double(clock.nsecsElapsed()) / 1e6;
    if (answeredAt < 0) {
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Inside the call the loop did not run: that is a gap too.
    longestGap = std::max({longestGap, held, double(sinceTick.nsecsElapsed()) / 1e6});
    into.held.append(held);
    into.answered.append(answeredAt);
    into.longestGap.append(longestGap);
    if (answeredAt < 0 || status != 0)
        ++into.failed;
}

QDBusMessage blockingCall(const QDBusConnection& bus, QDBusMessage call) {
    call.setAutoStartService(false);
    return bus.call(call, QDBus::Block, DBusCalls::selectTimeoutMs);
}

InputSourceInfo byID(const QString& id) {
    return InputSourceInfo{std::nullopt, id, std::nullopt, std::nullopt, true, id};
}

QDBusMessage controllerCall(const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(Fcitx5InputSources::serviceName, QStringLiteral("/controller"),
                                       QStringLiteral("org.fcitx.Fcitx.Controller1"), method);
    call.setArguments(arguments);
    return call;
}

// A fresh fcitx5 with a focused input context, or none.
bool startFcitx5(PrivateDesktop& desktop) {
    if (!desktop.writeFcitx5Profile())
        return false;
    desktop.start(QStringLiteral("fcitx5"), {});
    if (!QTest::qWaitFor([&] { return desktop.hasService(Fcitx5InputSources::serviceName); }, 30000))
        return false;
    const auto hasInputContext = [&] {
        return !desktop.sessionBus()
                    .call(controllerCall(QStringLiteral("CurrentInputMethod")))
                    .arguments()
                    .value(0)
                    .toString()
                    .isEmpty();
    };
    return desktop.focusedXterm(QStringLiteral("TavrinBench"), QStringLiteral("fcitx"), hasInputContext);
}

void benchFcitx5(int switches) {
    const QStringList methods{QStringLiteral("pinyin"), QStringLiteral("keyboard-us")};
    for (const bool isBlocking : {true, false}) {
        PrivateDesktop desktop;
        if (!startFcitx5(desktop)) {
            std::printf("fcitx5: the daemon did not start with an input context\n");
            return;
        }
        QtMainQueue queue(QCoreApplication::instance());
        Fcitx5InputSources sources(queue, desktop.sessionBus(), false);
        if (!QTest::qWaitFor([&] { return sources.hasAnswered(); }, 5000)) {
            std::printf("fcitx5: the backend got no answers\n");
            return;
        }
        Switches all;
        for (int i = 0; i < switches + 2; ++i) {
            const QString target = methods.at(i % 2);
            timeSwitch(all, [&](std::function<void(int)> done) {
                if (!isBlocking) {
                    sources.select(byID(target), std::move(done));
                    return;
                }
                const QDBusMessage set = blockingCall(
                    desktop.sessionBus(), controllerCall(QStringLiteral("SetCurrentIM"), {target}));
                const QDBusMessage readBack =
                    blockingCall(desktop.sessionBus(), controllerCall(QStringLiteral("CurrentInputMethod")));
                done(set.type() == QDBusMessage::ReplyMessage && DBusCalls::singleString(readBack) == target
                         ? 0
                         : 1);
            });
        }
        report(isBlocking ? "fcitx5, blocking SetCurrentIM + read-back" : "fcitx5, select()", all);
    }
}

void benchIBus(int switches) {
    const QStringList engines{QStringLiteral("libpinyin"), QStringLiteral("xkb:us::eng")};
    for (const bool isBlocking : {true, false}) {
        PrivateDesktop desktop;
        const QString name = QStringLiteral("bench-select-ibus");
        const bool up = desktop.startIBus(name) != nullptr;
        if (!up) {
            std::printf("IBus: the daemon did not start\n");
            return;
        }
        {
            const QDBusConnection bus(name);
            // The engines switched between are the enabled ones.
            QDBusMessage enable = QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.IBus.Config"), QStringLiteral("/org/freedesktop/IBus/Config"),
                QStringLiteral("org.freedesktop.IBus.Config"), QStringLiteral("SetValue"));
            enable << QStringLiteral("general") << QStringLiteral("preload-engines")
                   << QVariant::fromValue(QDBusVariant(engines));
            bus.call(enable);
            IBusInputSources sources(bus);
            const auto listsBoth = [&] {
                return sources.enabledSources().value_or(QList<InputSourceInfo>()).size() == 2;
            };
            if (!QTest::qWaitFor(listsBoth, 5000)) {
                std::printf("IBus: the backend did not list the two engines\n");
                return;
            }
            Switches all;
            for (int i = 0; i < switches + 2; ++i) {
                const QString target = engines.at(i % 2);
                timeSwitch(all, [&](std::function<void(int)> done) {
                    if (!isBlocking) {
                        sources.select(byID(target), std::move(done));
                        return;
                    }
                    QDBusMessage call = QDBusMessage::createMethodCall(
                        IBusInputSources::serviceName, QStringLiteral("/org/freedesktop/IBus"),
                        QStringLiteral("org.freedesktop.IBus"), QStringLiteral("SetGlobalEngine"));
                    call << target;
                    done(blockingCall(bus, call).type() == QDBusMessage::ReplyMessage ? 0 : 1);
                });
            }
            report(isBlocking ? "IBus, blocking SetGlobalEngine" : "IBus, select()", all);
        }
        QDBusConnection::disconnectFromBus(name);
    }
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int switches = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 50;
    benchFcitx5(switches);
    benchIBus(switches);
    return 0;
}
