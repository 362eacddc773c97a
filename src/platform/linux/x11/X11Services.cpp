/*
 * Creates the X11 services from a DesktopContext and hands them to the DesktopServices base
 * through setActiveScreen and serve. kind() returns the fixed description of this desktop,
 * including the factory that builds the set. Construction runs in dependency order: the layouts
 * come before the input sources that take them by reference, and the workspace before the active
 * screen. The members are declared in that same order, so they are destroyed in reverse, users
 * before what they use.
 */
#include "platform/linux/x11/X11Services.h"

#include "platform/linux/DesktopKind.h"
#include "platform/linux/input_methods/SwitchingInputSources.h"
#include "platform/linux/sysfs/SysfsCapsLockState.h"
#include "platform/linux/x11/EwmhWorkspace.h"
#include "platform/linux/x11/X11ActiveScreen.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/X11InputActivity.h"
#include "platform/linux/x11/XkbCapsLockState.h"
#include "platform/linux/x11/XkbInputSources.h"

#include <QDBusConnection>

const DesktopKind& X11Services::kind() {
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const DesktopKind x11{
        .key = QStringLiteral("x11"),
        .name = QStringLiteral("X11"),
        .isWayland = false,
        .currentDesktop = {},
        .busService = {},
        .compositorVariable = {},
        .applications = QStringLiteral("applications via EWMH"),
        .layouts = QStringLiteral("layouts via XKB"),
        .capsLock = QStringLiteral("Caps Lock via XKB"),
        .make = [](const DesktopContext& context) -> std::unique_ptr<DesktopServices> {
            return std::make_unique<X11Services>(context);
        },
    };
    return x11;
}

X11Services::X11Services(const DesktopContext& context) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    keyboardLayouts_ = std::make_unique<XkbInputSources>(&context.x11);
    inputActivity_ = std::make_unique<X11InputActivity>(context.x11);
    // Key and button releases wake the input sources that poll.
    const bool inputWakesPolls = inputActivity_->isAvailable();
    inputSources_ =
        std::make_unique<SwitchingInputSources>(context.queue, *keyboardLayouts_, bus, inputWakesPolls);
    if (inputWakesPolls)
        QObject::connect(inputActivity_.get(), &X11InputActivity::inputReleased, inputSources_.get(),
                         &TextInputSources::expectSwitch);

    workspace_ =
        std::make_unique<EwmhWorkspace>(&context.x11, &context.desktopEntries, context.ownApplicationId);
    activeScreen_ = std::make_unique<X11ActiveScreen>(context.x11, *workspace_);
    // The callback keeps a raw pointer, so activeScreen_ must not be replaced while it may still
    // run.
    setActiveScreen([screen = activeScreen_.get()] { return screen->screen(); });
    serve(*inputSources_, *workspace_);

    if (context.x11.isConnected())
        capsLockState_ = std::make_unique<XkbCapsLockState>(&context.x11);
    else
        capsLockState_ = std::make_unique<SysfsCapsLockState>();
    serve(*capsLockState_);
}

// Defined here because unique_ptr needs the complete types to delete them, and the header only
// forward-declares them.
X11Services::~X11Services() = default;
