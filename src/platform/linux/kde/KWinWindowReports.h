#pragma once

#include "TavrinConfig.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QRect>
#include <QString>

class Logger;

// Tavrin's D-Bus object that Tavrin's KWin script calls (service app.tavrin.Tavrin, path
// /app/tavrin/Tavrin/KWin). Only the connection that owns org.kde.KWin may call it: any other caller is
// refused with an error and logged, so no program can fake the front application.
class KWinWindowReports : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.tavrin.Tavrin.KWin1")
public:
    static inline const QString serviceName = QStringLiteral(TAVRIN_APP_ID);
    static inline const QString objectPath = QStringLiteral("/app/tavrin/Tavrin/KWin");

    // A window as the script describes it; `key` tells windows apart for as long as KWin runs.
    struct Window {
        QString key;
        QString desktopFileName;
        QString resourceClass;
        int pid = 0;
        bool operator==(const Window&) const = default;
    };
    // The output a window is on; the name is empty where KWin's script API does not give it (5.27).
    struct Output {
        QString name;
        QRect geometry;
        bool operator==(const Output&) const = default;
    };

    explicit KWinWindowReports(Logger& logger, QObject* parent = nullptr);

    // Exports the object and takes the service name; false, with a line on standard output, when the
    // bus refuses either.
    bool exportOn(QDBusConnection bus);
    // The unique name of org.kde.KWin's owner, the only caller accepted; empty while KWin is away.
    void setTrustedCaller(const QString& uniqueName) { trustedCaller_ = uniqueName; }

public Q_SLOTS:
    // `scriptName`: the name KWin loaded the script under, so an earlier load still running is told apart.
    Q_SCRIPTABLE void ScriptStarted(const QString& scriptName);
    Q_SCRIPTABLE void WindowAdded(const QString& key, const QString& desktopFileName,
                                  const QString& resourceClass, int pid, bool existing);
    Q_SCRIPTABLE void WindowRemoved(const QString& key);
    // An empty key: no window is active.
    Q_SCRIPTABLE void WindowActivated(const QString& key, const QString& desktopFileName,
                                      const QString& resourceClass, int pid, const QString& outputName, int x,
                                      int y, int width, int height);

Q_SIGNALS:
    // Every accepted call, before its own signal; a sign that the script runs.
    void reportReceived();
    void scriptStarted(const QString& scriptName);
    // `existing`: the window was there when the script started, so it is no launch.
    void windowAdded(const KWinWindowReports::Window& window, bool existing);
    void windowRemoved(const QString& key);
    void windowActivated(const KWinWindowReports::Window& window, const KWinWindowReports::Output& output);
    void activeWindowCleared();

private:
    bool isTrustedCall();

    Logger& logger_;
    QString trustedCaller_;
};
