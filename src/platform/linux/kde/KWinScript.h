#pragma once

#include "platform/MainQueue.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <cstdint>
#include <memory>

class KWinWindowReports;

// Keeps Tavrin's focus script (resources/kwin/tavrin-focus.js, compiled in) running inside KWin: loads
// it through org.kde.KWin /Scripting whenever KWin (re)appears on the bus, loads it again when
// something unloaded it or it never started, and unloads it when Tavrin ends. The script is written to
// Tavrin's own runtime folder first, since KWin loads scripts from files.
//
// Each load has a name of its own ("tavrin-focus-<pid>-<n>"): KWin refuses a name while a script of
// that name is still being deleted, and it numbers scripts by position, so the id that loadScript
// answers may be another script's by the time `run` is called. Only the script's first report, which
// carries its name, says it runs.
class KWinScript : public QObject {
    Q_OBJECT
public:
    static inline const QString kwinService = QStringLiteral("org.kde.KWin");
    static inline const QString namePrefix = QStringLiteral("tavrin-focus");
    // How often a quiet script is asked after: KWin tells nobody when a script is unloaded, and a script
    // that reported something within the period is known to run.
    static constexpr double livenessCheckInterval = 5.0;
    // A refused or unanswered loadScript is asked again after 0.5 s, doubling, this many times.
    static constexpr int loadRetries = 5;
    static constexpr double firstRetryDelay = 0.5;
    // How long a script that KWin was told to run has to send its first report, and how often a script
    // that never reported is loaded afresh before Tavrin gives up until KWin restarts.
    static constexpr double firstReportTimeout = 10.0;
    static constexpr int reloadsWithoutReport = 2;

    KWinScript(KWinWindowReports& reports, MainQueue& queue, QDBusConnection bus, QObject* parent = nullptr);
    ~KWinScript() override; // unloads the script

    // The script sent its first report and nothing since says it was unloaded.
    bool isRunning() const { return isRunning_; }
    // The name of the newest load; empty before the first.
    QString scriptName() const { return scriptName_; }

private:
    void kwinOwnerChanged(const QString& owner);
    void load();
    void loadRefused(const QString& why);
    void run(int scriptId);
    void scriptStarted(const QString& name);
    void expectFirstReport();
    void checkLiveness();
    void unloadEarlierLoads();
    QString writeScriptFile();
    QString scriptFolder() const;

    KWinWindowReports& reports_;
    MainQueue& queue_;
    QDBusConnection bus_;
    QDBusServiceWatcher kwinWatcher_;
    QString kwinOwner_;
    QString scriptName_;
    int loadsMade_ = 0;
    int refusals_ = 0;
    int loadsWithoutReport_ = 0;
    bool isRunning_ = false;
    bool reportedSinceCheck_ = false;
    // Replies and timers of an earlier attempt (an earlier KWin, a load begun again) are ignored.
    std::uint64_t attempt_ = 0;
    std::unique_ptr<RepeatingTimer> livenessTimer_;
};
