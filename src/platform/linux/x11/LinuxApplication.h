#pragma once

#include "TavrinConfig.h"
#include "platform/Application.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWindow>
#include <array>
#include <xcb/xcb.h>

class X11Connection;
class QSocketNotifier;

// Tavrin itself on a Linux desktop. The activation policy decides whether Tavrin's top-level windows
// appear in the taskbar and pager (accessory keeps them out with _NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER, for the windows that exist and those shown later). SIGTERM and SIGINT
// end the program as terminate() does. Window handling needs Qt's xcb platform and `x11` on the same
// display; elsewhere it does nothing.
class LinuxApplication : public QObject, public Application {
    Q_OBJECT
public:
    // Create once, after the QGuiApplication; `x11` may be null or disconnected.
    explicit LinuxApplication(X11Connection* x11, QObject* parent = nullptr);
    ~LinuxApplication() override;

    std::optional<QString> bundleIdentifier() const override { return QStringLiteral(TAVRIN_APP_ID); }
    void setActivationPolicy(ActivationPolicy policy) override;
    ActivationPolicy activationPolicy() const { return policy_; }
    // Brings the window being presented to the front even when another application has the focus
    // (as a pager would ask the window manager); a window shown within a short while counts.
    void activateIgnoringOtherApps() override;
    // Quits the event loop; QCoreApplication::aboutToQuit follows.
    void terminate() override;
    MenuModel* mainMenu() override { return mainMenu_; }
    void setMainMenu(MenuModel* menu) { mainMenu_ = menu; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool canManageWindows() const;
    static bool isTaskbarWindow(const QWindow* window);
    void writeTaskbarState(QWindow* window);
    void requestTaskbarState(QWindow* window);
    void activate(QWindow* window);
    void sendRootMessage(xcb_window_t window, const char* type, const std::array<uint32_t, 5>& data);
    void installSignalHandlers();

    X11Connection* x11_;
    ActivationPolicy policy_ = ActivationPolicy::regular;
    MenuModel* mainMenu_ = nullptr;
    QSet<const QWindow*> awaitingFirstExposure_;
    QPointer<QWindow> lastShownWindow_;
    bool isActivationPending_ = false;
    QDeadlineTimer activationDeadline_;
    QSocketNotifier* signalNotifier_ = nullptr;
};
