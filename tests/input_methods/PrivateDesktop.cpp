/*
 * Builds a throwaway X11 desktop out of real processes and runs input-method daemons and their
 * clients in it. The constructor goes in a fixed order, from folders and environment to Xvfb and
 * then the session bus, because each later process needs what the earlier steps put into
 * environment_. ready_ turns true only at the very end, so an early return leaves a desktop that
 * reports itself as not ready. start() records its processes in processes_, and the destructor
 * stops them newest first before it deletes the home folder.
 */
#include "input_methods/PrivateDesktop.h"

#include "platform/linux/input_methods/IBusAddress.h"

#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>
#include <csignal>
#include <sys/prctl.h>

namespace {
// Reads the first line a freshly started process prints (Xvfb's display number, the bus address).
QString firstLine(QProcess& process, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // Output can arrive in pieces, so each wake-up looks again for a whole line. The loop also
    // ends when the process dies or the time is up; if nothing was printed the result is empty,
    // which the constructor takes as failure.
    while (!process.canReadLine() && !deadline.hasExpired() && process.state() == QProcess::Running)
        process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    return QString::fromUtf8(process.readLine()).trimmed();
}
} // namespace

PrivateDesktop::PrivateDesktop() {
    home_.setAutoRemove(false); // removed once every process is gone
    if (!home_.isValid())
        return;
    const QDir home(home_.path());
    for (const char* folder : {".config", ".local/share", ".cache", "runtime"})
        home.mkpath(QString::fromLatin1(folder));
    // The XDG rules demand a runtime folder that only its owner can enter.
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    environment_ = QProcessEnvironment::systemEnvironment();
    const QList<std::pair<QString, QString>> settings = {
        {QStringLiteral("HOME"), home.path()},
        {QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config"))},
        {QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share"))},
        {QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache"))},
        {QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime"))},
        {QStringLiteral("LC_ALL"),
         QStringLiteral("C.UTF-8")}, // the daemons name their input methods in English
    };
    // Each value goes into two places: environment_ for the processes started here, and the test's
    // own environment for code that runs inside the test.
    for (const auto& [name, value] : settings) {
        environment_.insert(name, value);
        qputenv(name.toLocal8Bit().constData(), value.toLocal8Bit());
    }
    // Values inherited from the session that runs the tests would lead programs back to its
    // display or input method, so they are taken out of both environments.
    for (const char* name : {"LANGUAGE", "WAYLAND_DISPLAY", "IBUS_ADDRESS", "IBUS_ADDRESS_FILE", "XMODIFIERS",
                             "GTK_IM_MODULE", "QT_IM_MODULE", "SESSION_MANAGER"}) {
        environment_.remove(QString::fromLatin1(name));
        qunsetenv(name);
    }

    // With -displayfd Xvfb picks a free display number itself and prints it on standard output, so
    // parallel runs do not collide. A printed 7 becomes DISPLAY=:7.
    QProcess* xvfb = start(QStringLiteral("Xvfb"),
                           {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("1024x768x24")});
    const QString display = firstLine(*xvfb, 20000);
    if (display.isEmpty())
        return;
    environment_.insert(QStringLiteral("DISPLAY"), u':' + display);
    qputenv("DISPLAY", (u':' + display).toLocal8Bit());

    // --nofork keeps the bus as a direct child, so stopping this QProcess stops the bus itself.
    QProcess* bus =
        start(QStringLiteral("dbus-daemon"),
              {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    const QString address = firstLine(*bus, 20000);
    if (address.isEmpty())
        return;
    environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toLocal8Bit());
    // sessionBus() finds the connection again by this name, apart from Qt's own shared session
    // connection.
    connectionName_ = QStringLiteral("private-desktop-session");
    ready_ = QDBusConnection::connectToBus(address, connectionName_).isConnected();
}

PrivateDesktop::~PrivateDesktop() {
    QDBusConnection::disconnectFromBus(connectionName_);
    while (!processes_.empty()) { // the display and the bus last
        stop(processes_.back().get());
        processes_.pop_back();
    }
    // The daemons' helpers (engines, dconf) leave a moment after them and may still be writing.
    QDeadlineTimer deadline(5000);
    // removeRecursively() returns false if anything was left behind, for example a file written
    // during the removal, so it is tried again every 50 ms for up to 5 s.
    while (!QDir(home_.path()).removeRecursively() && !deadline.hasExpired())
        QThread::msleep(50);
}

QProcess* PrivateDesktop::start(const QString& program, const QStringList& arguments,
                                const QProcessEnvironment& extra) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = environment_;
    // Entries in `extra` win over the desktop's own, so a test can replace LC_ALL for one daemon.
    environment.insert(extra);
    process->setProcessEnvironment(environment);
    // Standard output stays a pipe of its own because firstLine() reads it.
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardErrorFile(QProcess::nullDevice());
    // Nothing outlives a test that crashes.
    process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process->start(program, arguments);
    // A program that could not start is still recorded and returned. It is then not running, so
    // firstLine() and stop() do not wait for it.
    process->waitForStarted();
    // The vector holds pointers, so the returned QProcess keeps its address when the vector grows.
    // It stays there after stop() too, until the destructor.
    processes_.push_back(std::move(process));
    return processes_.back().get();
}

QProcess* PrivateDesktop::startIBus(const QString& connectionName) {
    QDBusConnection::disconnectFromBus(connectionName);
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    QProcess* daemon = start(QStringLiteral("ibus-daemon"),
                             {QStringLiteral("--xim"), QStringLiteral("--replace"), QStringLiteral("--panel"),
                              QStringLiteral("disable")},
                             extra);
    const bool answers = QTest::qWaitFor(
        [&] {
            // The name on the session bus comes first, then the daemon's own bus and its Config
            // service. The named connection is dropped before every try, because connectToBus()
            // would otherwise hand back the existing one, even if it had failed.
            if (!hasService(QStringLiteral("org.freedesktop.IBus")))
                return false;
            QDBusConnection::disconnectFromBus(connectionName);
            const QDBusConnection bus = QDBusConnection::connectToBus(IBusAddress::find(), connectionName);
            return bus.isConnected() &&
                   bus.interface()
                       ->isServiceRegistered(QStringLiteral("org.freedesktop.IBus.Config"))
                       .value();
        },
        30000);
    // After a failure the daemon is still in processes_, so the destructor ends it.
    return answers ? daemon : nullptr;
}

void PrivateDesktop::stop(QProcess* process) {
    if (process->state() == QProcess::NotRunning)
        return;
    // The process gets 5 s to leave by itself before it is killed. The second wait lets QProcess
    // notice the end, so a later stop() returns at once.
    process->terminate();
    if (!process->waitForFinished(5000)) {
        process->kill();
        process->waitForFinished(5000);
    }
}

bool PrivateDesktop::writeFcitx5Profile() const {
    const QDir config(home_.path() + QStringLiteral("/.config/fcitx5"));
    // QFile::copy() does not overwrite, so a second call in the same desktop returns false.
    return config.mkpath(QStringLiteral(".")) &&
           QFile::copy(QStringLiteral(TAVRIN_FCITX5_PROFILE), config.filePath(QStringLiteral("profile")));
}

bool PrivateDesktop::hasService(const QString& service) const {
    return sessionBus().interface()->isServiceRegistered(service);
}

QProcess* PrivateDesktop::focusedXterm(const QString& windowClass, const QString& xim,
                                       const std::function<bool()>& hasInputContext) {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XMODIFIERS"), QStringLiteral("@im=") + xim);
    for (int attempt = 0; attempt < 3; ++attempt) {
        QProcess* xterm =
            start(QStringLiteral("xterm"), {QStringLiteral("-class"), windowClass}, environment);
        // --sync waits until the window is visible. Focus is set by hand because no window manager
        // runs on this display to do it.
        run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
             QStringLiteral("--class"), windowClass, QStringLiteral("windowfocus")});
        if (QTest::qWaitFor(hasInputContext, 5000))
            return xterm;
        stop(xterm); // it looked for the input method before the daemon was ready for it
    }
    return nullptr;
}

bool PrivateDesktop::run(const QString& program, const QStringList& arguments) const {
    QProcess helper;
    helper.setProcessEnvironment(environment_);
    helper.setStandardOutputFile(QProcess::nullDevice());
    helper.setStandardErrorFile(QProcess::nullDevice());
    helper.start(program, arguments);
    // The exit status means something only once the process has finished, so the wait comes first.
    // A program that cannot start or takes over 20 s counts as failed.
    return helper.waitForFinished(20000) && helper.exitStatus() == QProcess::NormalExit &&
           helper.exitCode() == 0;
}
