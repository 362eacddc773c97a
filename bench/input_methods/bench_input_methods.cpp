// bench_input_methods [switches] [idle seconds]
//
// 1. IBus: another client switches the global engine; time until IBusInputSources reports it.
// 2. fcitx5: another client switches the input method at a random moment; time until the poll of
//    Fcitx5InputSources reports it.
// 3. Idle cost: CPU time of this process with two 0.25 s timers (a bare tray program's polls), then
//    with the fcitx5 poll added, and what fcitx5 itself spends answering.
#include "input_methods/PrivateDesktop.h"
#include "platform/linux/QtMainQueue.h"
#include "platform/linux/input_methods/Fcitx5InputSources.h"
#include "platform/linux/input_methods/IBusAddress.h"
#include "platform/linux/input_methods/IBusInputSources.h"
#include "platform/linux/input_methods/WakeablePoll.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {
double percentile(QList<double> values, double fraction) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(fraction * double(values.size()))));
}

void report(const char* what, const QList<double>& milliseconds, int attempts) {
    std::printf("%s: %lld of %d switches seen; median %.1f ms, p95 %.1f ms, max %.1f ms\n", what,
                static_cast<long long>(milliseconds.size()), attempts, percentile(milliseconds, 0.5),
                percentile(milliseconds, 0.95), percentile(milliseconds, 1.0));
    std::fflush(stdout);
}

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// User plus system time of another process, from /proc/<pid>/stat.
double otherCpuSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// Runs the event loop for `milliseconds`. Unlike QTest::qWait, which wakes every 10 ms, this sleeps
// until there is something to do, so it neither costs CPU nor delays what it waits for.
void idle(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Waits until `source` reports `id` as current; the milliseconds since `clock` started, or -1.
double waitForCurrent(TextInputSources& source, const QString& id, const QElapsedTimer& clock) {
    double seenAt = -1;
    QEventLoop loop;
    QObject::connect(&source, &TextInputSources::selectedSourceChanged, &loop, [&] {
        const auto current = source.currentSource();
        if (current && current->sourceID == id) {
            seenAt = double(clock.nsecsElapsed()) / 1e6;
            loop.quit();
        }
    });
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    if (seenAt < 0)
        std::printf("  a switch to %s was not reported\n", qPrintable(id));
    return seenAt;
}

void benchIBus(int switches) {
    PrivateDesktop desktop;
    const QString name = QStringLiteral("bench-ibus");
    const bool up = desktop.startIBus(name) != nullptr;
    if (!up) {
        std::printf("IBus: the daemon did not start\n");
        return;
    }
    const QDBusConnection other =
        QDBusConnection::connectToBus(IBusAddress::find(), QStringLiteral("bench-ibus-other"));
    IBusInputSources sources{QDBusConnection(name)};
    const QStringList engines{QStringLiteral("libpinyin"), QStringLiteral("xkb:us::eng")};
    QList<double> latencies;
    for (int i = 0; i < switches + 2; ++i) { // the first two load the engines
        const QString target = engines.at(i % 2);
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.IBus"), QStringLiteral("/org/freedesktop/IBus"),
            QStringLiteral("org.freedesktop.IBus"), QStringLiteral("SetGlobalEngine"));
        call << target;
        QElapsedTimer clock;
        clock.start();
        other.asyncCall(call);
        const double latency = waitForCurrent(sources, target, clock);
        if (i >= 2 && latency >= 0)
            latencies.append(latency);
    }
    report("IBus switch -> selectedSourceChanged", latencies, switches);
    QDBusConnection::disconnectFromBus(name);
    QDBusConnection::disconnectFromBus(QStringLiteral("bench-ibus-other"));
}

bool startFcitx5(PrivateDesktop& desktop) {
    if (!desktop.writeFcitx5Profile())
        return false;
    desktop.start(QStringLiteral("fcitx5"), {});
    return QTest::qWaitFor([&] { return desktop.hasService(Fcitx5InputSources::serviceName); }, 30000);
}

void benchFcitx5(int switches, int idleSeconds) {
    PrivateDesktop desktop;
    if (!startFcitx5(desktop)) {
        std::printf("fcitx5: the daemon did not start\n");
        return;
    }
    QtMainQueue queue(QCoreApplication::instance());
    const QDBusConnection other =
        QDBusConnection::connectToBus(desktop.environment().value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")),
                                      QStringLiteral("bench-fcitx5-other"));
    const auto controllerCall = [](const QString& method) {
        return QDBusMessage::createMethodCall(Fcitx5InputSources::serviceName, QStringLiteral("/controller"),
                                              QStringLiteral("org.fcitx.Fcitx.Controller1"), method);
    };
    const auto hasInputContext = [&] {
        return !other.call(controllerCall(QStringLiteral("CurrentInputMethod")))
                    .arguments()
                    .value(0)
                    .toString()
                    .isEmpty();
    };
    if (!desktop.focusedXterm(QStringLiteral("TavrinBench"), QStringLiteral("fcitx"), hasInputContext)) {
        std::printf("fcitx5: no input context got the focus\n");
        return;
    }
    idle(3000); // let the daemon settle

    // Idle first, before the pinyin engine is loaded, so only the poll runs.
    const qint64 fcitx5Pid = [&] {
        const QDBusReply<uint> pid =
            desktop.sessionBus().interface()->servicePid(Fcitx5InputSources::serviceName);
        return pid.isValid() ? qint64(pid.value()) : 0;
    }();
    const auto idleRun = [&](const char* what) {
        const double ownBefore = processCpuSeconds();
        const double daemonBefore = otherCpuSeconds(fcitx5Pid);
        idle(idleSeconds * 1000);
        const double own = processCpuSeconds() - ownBefore;
        const double daemon = otherCpuSeconds(fcitx5Pid) - daemonBefore;
        std::printf("idle, %s: this process %.3f %% CPU (%.2f ms/s), fcitx5 %.3f %% CPU\n", what,
                    100.0 * own / idleSeconds, 1000.0 * own / idleSeconds, 100.0 * daemon / idleSeconds);
        std::fflush(stdout);
        return own;
    };
    double bare = 0;
    {
        // The bare tray program's two polls.
        std::array<QTimer, 2> timers;
        for (QTimer& timer : timers) {
            timer.setTimerType(Qt::PreciseTimer);
            timer.start(250);
        }
        bare = idleRun("two 0.25 s timers");
    }
    {
        // Tavrin's: its two polls on the main queue, and the fcitx5 backend's.
        const auto capsLockPoll = queue.every(0.25, [] {});
        const auto inputMethodPoll = queue.every(0.25, [] {});
        Fcitx5InputSources polled(queue, desktop.sessionBus(), false);
        const double withPoll = idleRun("two 0.25 s polls + busy fcitx5 poll on the main queue");
        std::printf("idle: with the busy fcitx5 poll (every %.2f s) %.2f ms of CPU per second, x%.2f of the "
                    "bare timers\n",
                    WakeablePoll::busyPeriod, 1000.0 * withPoll / idleSeconds,
                    bare > 0 ? withPoll / bare : 0.0);
    }
    {
        const auto capsLockPoll = queue.every(0.25, [] {});
        const auto inputMethodPoll = queue.every(0.25, [] {});
        Fcitx5InputSources resting(queue, desktop.sessionBus(), true);
        idle(int(WakeablePoll::quietSpell * 1000) + 500);
        const double withPoll = idleRun("two 0.25 s polls + resting fcitx5 poll on the main queue");
        std::printf(
            "idle: with the resting fcitx5 poll (every %.2f s) %.2f ms of CPU per second, x%.2f of the "
            "bare timers\n",
            WakeablePoll::idlePeriod, 1000.0 * withPoll / idleSeconds, bare > 0 ? withPoll / bare : 0.0);
    }

    // A switch at a random moment of the busy poll's period, found by the poll alone, then with the wake
    // that a key release gives at the moment the switch is made.
    for (const bool woken : {false, true}) {
        Fcitx5InputSources sources(queue, desktop.sessionBus(), woken);
        const QStringList methods{QStringLiteral("pinyin"), QStringLiteral("keyboard-us")};
        QList<double> latencies;
        for (int i = 0; i < switches + 2; ++i) { // the first two load the engines
            const QString target = methods.at(i % 2);
            idle(int(QRandomGenerator::global()->bounded(int(WakeablePoll::busyPeriod * 1000))) + 50);
            QDBusMessage call = controllerCall(QStringLiteral("SetCurrentIM"));
            call << target;
            QElapsedTimer clock;
            clock.start();
            other.asyncCall(call);
            if (woken)
                sources.expectSwitch();
            const double latency = waitForCurrent(sources, target, clock);
            if (i >= 2 && latency >= 0)
                latencies.append(latency);
        }
        report(woken ? "fcitx5 switch with a wake -> selectedSourceChanged"
                     : "fcitx5 switch, poll alone -> selectedSourceChanged",
               latencies, switches);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("bench-fcitx5-other"));
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int switches = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 100;
    const int idleSeconds = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 20;
    benchIBus(switches);
    benchFcitx5(switches, idleSeconds);
    return 0;
}
