#pragma once

#include "platform/MainQueue.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QElapsedTimer>
#include <QObject>
#include <cstdint>
#include <memory>

class KWinWindowReports;

// Keeps Tavrin's focus script (resources/kwin/tavrin-focus.js, compiled in) running inside KWin: loads
// it through org.kde.KWin /Scripting whenever KWin (re)appears on the bus, loads it again when
// something unloaded it, and unloads it when Tavrin ends. The script is written to Tavrin's own runtime
// folder first, since KWin loads scripts from files.
class KWinScript : public QObject {
    Q_OBJECT
public:
    static inline const QString kwinService = QStringLiteral("org.kde.KWin");
    static inline const QString pluginName = QStringLiteral("tavrin-focus");
    // How often a quiet script is asked after: KWin tells nobody when a script is unloaded, and a script
    // that reported something within the period is known to run.
    static constexpr double livenessCheckInterval = 5.0;

    KWinScript(KWinWindowReports& reports, MainQueue& queue, QDBusConnection bus, QObject* parent = nullptr);
    ~KWinScript() override; // unloads the script

    bool isLoaded() const { return isLoaded_; }

Q_SIGNALS:
    // The script runs in KWin (again); its first reports follow.
    void loaded();

private:
    void kwinOwnerChanged(const QString& owner);
    void load();
    void run(int scriptId);
    void checkLiveness();
    QString writeScriptFile();

    KWinWindowReports& reports_;
    MainQueue& queue_;
    QDBusConnection bus_;
    QDBusServiceWatcher kwinWatcher_;
    QString kwinOwner_;
    bool isLoaded_ = false;
    // Replies to an earlier attempt (an earlier KWin, a load begun again) are ignored.
    std::uint64_t attempt_ = 0;
    QElapsedTimer sinceLastReport_;
    std::unique_ptr<RepeatingTimer> livenessTimer_;
};
