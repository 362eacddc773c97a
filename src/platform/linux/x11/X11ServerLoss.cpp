#include "platform/linux/x11/X11ServerLoss.h"

#include "platform/FailureOutput.h"
#include "platform/linux/x11/X11Connection.h"

#include <QGuiApplication>
#include <cstdlib>
#include <utility>
#include <xcb/xcb.h>

namespace {
// The instance whose save runs if the process ends now; read by the exit handler.
X11ServerLoss* armed = nullptr;

xcb_connection_t* qtConnection() {
    const auto* x11Application =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11Application ? x11Application->connection() : nullptr;
}
} // namespace

X11ServerLoss::X11ServerLoss(X11Connection& x11, std::function<void()> save, QObject* parent)
    : QObject(parent), x11_(x11), save_(std::move(save)) {
    if (!x11_.isConnected())
        return;
    connect(&x11_, &X11Connection::disconnected, this, &X11ServerLoss::handleDisconnection);
    qtUsesTheServer_ = qtConnection() != nullptr;
    if (!qtUsesTheServer_)
        return;
    // Registered once per process; exit handlers cannot be removed, so a destroyed instance disarms.
    static const bool registered = std::atexit(&X11ServerLoss::endAtExit) == 0;
    if (registered)
        armed = this;
    // Before main unwinds and disarms this; a quit of any other kind finds the server there.
    connect(qGuiApp, &QCoreApplication::aboutToQuit, this, &X11ServerLoss::endIfServerGone);
}

X11ServerLoss::~X11ServerLoss() {
    if (armed == this)
        armed = nullptr;
}

void X11ServerLoss::handleDisconnection() {
    if (!qtUsesTheServer_) {
        printFailure(QStringLiteral("Lost the connection to the X server; keyboard layouts, Caps Lock and "
                                    "active applications are no longer followed."));
        return;
    }
    // Qt's plugin would end the process a moment later, wherever it is; end it here, saved.
    saveAndEnd();
}

void X11ServerLoss::endAtExit() {
    // Any other exit (the end of main included) is not a lost server.
    if (armed)
        armed->endIfServerGone();
}

void X11ServerLoss::endIfServerGone() {
    if (armed == this && isServerGone())
        saveAndEnd();
}

bool X11ServerLoss::isServerGone() const {
    // Qt ends the process on exactly this; our own connection may not have read the end of its socket.
    xcb_connection_t* qt = qtConnection();
    if (!x11_.isConnected() || (qt && xcb_connection_has_error(qt)))
        return true;
    // Qt 6.11 may have torn its connection down before this runs, while ours has not yet read the end
    // of its socket: a round trip on ours tells.
    xcb_connection_t* ours = x11_.connection();
    std::free(xcb_get_input_focus_reply(ours, xcb_get_input_focus(ours), nullptr));
    return xcb_connection_has_error(ours) != 0;
}

void X11ServerLoss::saveAndEnd() {
    armed = nullptr;
    save_();
    printLine(QStringLiteral("Tavrin: the X server went away; saved and quitting"));
    // The rest of an exit (handlers registered before ours, static destructors) would only tear down
    // connections to the gone server, and calling exit from within exit is undefined.
    std::_Exit(1);
}
