#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

// A private desktop for tests that need a real input-method daemon: an Xvfb display, a D-Bus session
// bus of its own and a temporary HOME, all gone with the object. The test process itself is pointed at
// them too (HOME, XDG_* and DISPLAY), so code that finds files the way a user's session does finds
// these. Every process is started here and stopped here by its own id.
class PrivateDesktop {
public:
    PrivateDesktop();
    ~PrivateDesktop();

    bool isReady() const { return ready_; }
    QString home() const { return home_.path(); }
    QDBusConnection sessionBus() const { return QDBusConnection(connectionName_); }
    QProcessEnvironment environment() const { return environment_; }

    // Starts `program` in this desktop with `extra` added to its environment. The process stays owned
    // here: stop() ends it, the destructor ends what is left.
    QProcess* start(const QString& program, const QStringList& arguments,
                    const QProcessEnvironment& extra = {});
    static void stop(QProcess* process);

    bool hasService(const QString& service) const;
    // Starts ibus-daemon (its XIM server on, no panel, settings in memory) and waits until it answers on
    // its own bus, reached through its address file as Tavrin finds it, over the connection
    // `connectionName`. The daemon, or null when it did not answer within 30 s.
    QProcess* startIBus(const QString& connectionName);
    // Gives fcitx5 in this HOME the input-method tests' profile: keyboard-us, pinyin, shuangpin, wbx.
    bool writeFcitx5Profile() const;
    // Starts an xterm of WM_CLASS `windowClass` that uses the XIM server `xim` and gives it the focus,
    // until `hasInputContext` says the daemon sees it (an xterm started before the daemon's XIM server
    // was ready never connects). Null when three attempts failed.
    QProcess* focusedXterm(const QString& windowClass, const QString& xim,
                           const std::function<bool()>& hasInputContext);
    // Runs a short helper program to its end; true when it exited with status 0.
    bool run(const QString& program, const QStringList& arguments) const;

private:
    QTemporaryDir home_;
    QProcessEnvironment environment_;
    QString connectionName_;
    std::vector<std::unique_ptr<QProcess>> processes_;
    bool ready_ = false;
};
