/*
 * Turns property changes on the X root window into application launches and changes of the
 * frontmost application. Events from the connection pass through handleEvent, which queues at most
 * one refresh at a time. That refresh rereads the client list before the active window, so the
 * answers kept in clients_ can be reused instead of asking the server about a window again. The
 * path runs only while isTracking_ is set: startTracking sets it once a window manager has proved
 * itself, and losing the connection clears it.
 */
#include "platform/linux/x11/EwmhWorkspace.h"

#include "platform/FailureOutput.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/xdg/DesktopEntryIndex.h"

#include <QGuiApplication>
#include <QSysInfo>
#include <QWindow>
#include <unistd.h>

EwmhWorkspace::EwmhWorkspace(X11Connection* x11, DesktopEntryIndex* desktopEntries, QString ownApplicationId,
                             QObject* parent)
    : WindowTrackingWorkspace(parent), x11_(x11), desktopEntries_(desktopEntries),
      ownApplicationId_(std::move(ownApplicationId)) {
    focusGapTimer_.setSingleShot(true);
    focusGapTimer_.setInterval(int(focusGapSeconds * 1000));
    // The active window is read again when the gap ends, so focus that came back meanwhile counts.
    // If there is still none, the frontmost application becomes empty.
    connect(&focusGapTimer_, &QTimer::timeout, this, [this] {
        if (isTracking_)
            makeFrontmost(activeApplication());
    });
    // With no connection at construction, no handler is attached and isTracking_ stays false for
    // good.
    if (!x11_->isConnected())
        return;
    connect(x11_, &X11Connection::eventReceived, this, &EwmhWorkspace::handleEvent);
    connect(x11_, &X11Connection::disconnected, this, [this] {
        isTracking_ = false;
        activeWindow_ = XCB_WINDOW_NONE;
        setFrontmostQuietly(std::nullopt);
    });
    // A failure here is not final: the handlers are already connected, so handleEvent can start
    // tracking when a window manager announces itself later.
    if (windowManagerReportsActiveWindow())
        startTracking();
    else
        printFailure(QStringLiteral(
            "No window manager reports the active window; per-application input methods are off."));
}

void EwmhWorkspace::handleEvent(const xcb_generic_event_t* event) {
    // The top bit of response_type marks events sent by another client with SendEvent. Masking it
    // off lets both kinds match.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->window != x11_->rootWindow())
        return;
    if (notify->atom == x11_->atom("_NET_ACTIVE_WINDOW") || notify->atom == x11_->atom("_NET_CLIENT_LIST")) {
        if (isTracking_)
            scheduleRefresh();
    } else if (notify->atom == x11_->atom("_NET_SUPPORTING_WM_CHECK") ||
               notify->atom == x11_->atom("_NET_SUPPORTED")) {
        // A window manager that starts after Tavrin.
        if (!isTracking_ && windowManagerReportsActiveWindow())
            startTracking();
    }
}

bool EwmhWorkspace::windowManagerReportsActiveWindow() {
    const xcb_window_t root = x11_->rootWindow();
    const xcb_atom_t check = x11_->atom("_NET_SUPPORTING_WM_CHECK");
    const auto checkWindow = x11_->valuesProperty(root, check, XCB_ATOM_WINDOW);
    if (!checkWindow || checkWindow->isEmpty())
        return false;
    // A stale property left by a window manager that is gone names a window that no longer says so.
    const auto confirmed = x11_->valuesProperty(checkWindow->first(), check, XCB_ATOM_WINDOW);
    if (!confirmed || confirmed->isEmpty() || confirmed->first() != checkWindow->first())
        return false;
    // Naming itself is not enough: the window manager must also list the active window among its
    // supported hints, or tracking would wait for a property that is never written.
    const auto supported = x11_->valuesProperty(root, x11_->atom("_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return supported && supported->contains(x11_->atom("_NET_ACTIVE_WINDOW"));
}

void EwmhWorkspace::startTracking() {
    isTracking_ = true;
    // The returned launches are dropped because clients_ is being filled with the baseline. This
    // must run before activeApplication(), which looks the active window up in clients_.
    updateClientList();
    setFrontmostQuietly(activeApplication());
}

// The window manager often writes both properties, or the same one twice, in one go: one refresh on
// the next loop turn reads the outcome.
void EwmhWorkspace::scheduleRefresh() {
    if (refreshPending_)
        return;
    refreshPending_ = true;
    QMetaObject::invokeMethod(this, &EwmhWorkspace::refresh, Qt::QueuedConnection);
}

void EwmhWorkspace::refresh() {
    // Cleared before the properties are read, so that a change reported from here on can queue
    // another refresh.
    refreshPending_ = false;
    // The connection may have been lost between queueing and this call.
    if (!isTracking_)
        return;
    // Launches are announced as expected before the activation below is passed on. The delayed
    // call copies the key, because the reference ends with the loop pass.
    for (const WindowApplication& launched : updateClientList()) {
        expectLaunch(launched);
        QTimer::singleShot(int(launchGraceSeconds * 1000), this,
                           [this, key = launched.key] { emitLaunch(key); });
    }
    const std::optional<WindowApplication> nowActive = activeApplication();
    // No active window while an application is still frontmost may be just a moment between two
    // windows, so the old one stays until the timer fires. A running timer is not restarted, or
    // repeated refreshes could put off the end of the gap.
    if (!nowActive && frontmost()) {
        if (!focusGapTimer_.isActive())
            focusGapTimer_.start();
        return;
    }
    focusGapTimer_.stop();
    makeFrontmost(nowActive);
}

// Reads the client list, forgets windows that left it and returns the applications whose first
// window just appeared.
QList<EwmhWorkspace::WindowApplication> EwmhWorkspace::updateClientList() {
    // A property that is missing or can't be read counts as an empty list, which empties clients_.
    const QList<uint32_t> windows =
        x11_->valuesProperty(x11_->rootWindow(), x11_->atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW)
            .value_or(QList<uint32_t>());
    // The table is rebuilt from the listed windows, which is how closed ones drop out. Running
    // keys come from the previous table: if window 10 has key "a" and the list is now 10, 11 and
    // 12 with keys "a", "a" and "b", only "b" is launched.
    QHash<xcb_window_t, WindowApplication> clients;
    QList<WindowApplication> launched;
    QSet<QString> runningKeys;
    for (const WindowApplication& application : std::as_const(clients_))
        runningKeys.insert(application.key);
    for (const uint32_t window : windows) {
        const auto known = clients_.constFind(window);
        const WindowApplication application = known != clients_.cend() ? *known : applicationOf(window);
        clients.insert(window, application);
        if (known == clients_.cend() && !runningKeys.contains(application.key)) {
            runningKeys.insert(application.key);
            launched.append(application);
        }
    }
    clients_ = clients;
    return launched;
}

std::optional<EwmhWorkspace::WindowApplication> EwmhWorkspace::activeApplication() {
    const auto active =
        x11_->valuesProperty(x11_->rootWindow(), x11_->atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    activeWindow_ = active && !active->isEmpty() ? active->first() : xcb_window_t(XCB_WINDOW_NONE);
    if (activeWindow_ == XCB_WINDOW_NONE)
        return std::nullopt;
    const xcb_window_t window = activeWindow_;
    // A window can become active before it is in the client list. It is then resolved for this
    // call only and not stored, so updateClientList still sees it as new.
    if (const auto known = clients_.constFind(window); known != clients_.cend())
        return *known;
    return applicationOf(window);
}

EwmhWorkspace::WindowApplication EwmhWorkspace::applicationOf(xcb_window_t window) {
    if (isOwnWindow(window))
        return {ownApplicationId_, ownApplicationId_};
    std::optional<QString> gtkApplicationId;
    if (const auto bytes =
            x11_->bytesProperty(window, x11_->atom("_GTK_APPLICATION_ID"), x11_->atom("UTF8_STRING")))
        gtkApplicationId = QString::fromUtf8(*bytes);
    std::optional<QString> windowClass;
    // WM_CLASS holds the instance and then the class, each NUL-terminated, in Latin-1.
    if (const auto bytes = x11_->bytesProperty(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING)) {
        // The bytes "xterm\0XTerm\0" split into "xterm", "XTerm" and an empty part, so index 1 is
        // the class. Without a NUL there is one part and no class is set.
        const QList<QByteArray> parts = bytes->split('\0');
        if (parts.size() >= 2)
            windowClass = QString::fromLatin1(parts.at(1));
    }
    const std::optional<QString> id = desktopEntries_->applicationId(gtkApplicationId, windowClass);
    if (id)
        return {*id, id};
    // A window with no known application counts as one of its own: window 42 gets the key
    // "window:42" and no identifier.
    return {QStringLiteral("window:%1").arg(window), std::nullopt};
}

bool EwmhWorkspace::isOwnWindow(xcb_window_t window) {
    // The pid is unique only within one machine, and X clients can run on others, so the host name
    // must match as well.
    const auto pid = x11_->valuesProperty(window, x11_->atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
    const auto machine = x11_->bytesProperty(window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING);
    if (pid && !pid->isEmpty() && pid->first() == uint32_t(::getpid()) && machine &&
        QString::fromLatin1(*machine).remove(QChar(u'\0')) == QSysInfo::machineHostName())
        return true;
    // Windows that Qt made here but that carry no pid.
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return false;
    // handle() is tested before winId(), because winId() would create a native window for a
    // QWindow that has none yet.
    const QWindowList windows = QGuiApplication::allWindows();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [window](const QWindow* own) { return own->handle() && own->winId() == window; });
}
