#include "platform/linux/session/SessionServices.h"

#include "platform/CategoryLogger.h"
#include "platform/FailureOutput.h"
#include "platform/LogCategories.h"
#include "platform/linux/gnome/GnomeShellCapsLockState.h"
#include "platform/linux/gnome/GnomeShellExtension.h"
#include "platform/linux/gnome/GnomeShellInputSources.h"
#include "platform/linux/gnome/GnomeShellWorkspace.h"
#include "platform/linux/input_methods/SwitchingInputSources.h"
#include "platform/linux/kde/KWinKeystate.h"
#include "platform/linux/kde/KWinOutputScreen.h"
#include "platform/linux/kde/KWinScript.h"
#include "platform/linux/kde/KWinWindowReports.h"
#include "platform/linux/kde/KWinWorkspace.h"
#include "platform/linux/kde/KdeKeyboardLayouts.h"
#include "platform/linux/session/UnfollowedWorkspace.h"
#include "platform/linux/sysfs/SysfsCapsLockState.h"
#include "platform/linux/wayland/WaylandConnection.h"
#include "platform/linux/wlroots/ForeignToplevelList.h"
#include "platform/linux/wlroots/ForeignToplevelWorkspace.h"
#include "platform/linux/x11/EwmhWorkspace.h"
#include "platform/linux/x11/X11ActiveScreen.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/X11InputActivity.h"
#include "platform/linux/x11/XkbCapsLockState.h"
#include "platform/linux/x11/XkbInputSources.h"
#include "platform/linux/xdg/DesktopEntryIndex.h"

#include <QCoreApplication>
#include <QDBusConnection>

namespace {
// What a user can do about KWin keeping its keystate protocol from this program.
void adviseOnKeystate(const QString& ownApplicationId) {
    printFailure(
        QStringLiteral("Tavrin: KWin gives its keystate protocol only to a program whose desktop entry "
                       "names it in Exec by its absolute path (%1) and lists org_kde_kwin_keystate in "
                       "X-KDE-Wayland-Interfaces, as the installed %2.desktop does; put "
                       "such an entry into ~/.local/share/applications and start Tavrin again")
            .arg(QCoreApplication::applicationFilePath(), ownApplicationId));
}

const QLoggingCategory& logCategory(SessionBackends::Desktop desktop) {
    return desktop == SessionBackends::Desktop::gnome ? tavrinGnome() : tavrinKde();
}
} // namespace

SessionServices::SessionServices() = default;
SessionServices::SessionServices(SessionServices&&) noexcept = default;
SessionServices::~SessionServices() = default;

ShellExtension* SessionServices::shellExtension() const {
    return gnomeShell.get();
}

SessionServices SessionServices::make(SessionBackends& session, X11Connection& x11, MainQueue& queue,
                                      DesktopEntryIndex& desktopEntries, const QString& ownApplicationId) {
    SessionServices services;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    services.logger = std::make_unique<CategoryLogger>(logCategory(session.desktop));

    switch (session.layouts) {
    case SessionBackends::Layouts::kdeKeyboard:
        services.keyboardLayouts = std::make_unique<KdeKeyboardLayouts>(bus);
        break;
    case SessionBackends::Layouts::gnomeShell:
        services.gnomeShell = std::make_unique<GnomeShellExtension>(bus, *services.logger);
        services.inputSources = std::make_unique<GnomeShellInputSources>(*services.gnomeShell);
        break;
    case SessionBackends::Layouts::xkb:
    case SessionBackends::Layouts::inputMethodsOnly:
        services.keyboardLayouts = std::make_unique<XkbInputSources>(&x11);
        break;
    }
    if (!services.inputSources) {
        if (!session.isWayland())
            services.inputActivity = std::make_unique<X11InputActivity>(x11);
        const bool inputWakesPolls = services.inputActivity && services.inputActivity->isAvailable();
        services.inputSources =
            std::make_unique<SwitchingInputSources>(queue, *services.keyboardLayouts, bus, inputWakesPolls);
        if (inputWakesPolls)
            QObject::connect(services.inputActivity.get(), &X11InputActivity::inputReleased,
                             services.inputSources.get(), &TextInputSources::expectSwitch);
    }

    switch (session.applications) {
    case SessionBackends::Applications::ewmh: {
        auto workspace = std::make_unique<EwmhWorkspace>(&x11, &desktopEntries, ownApplicationId);
        services.x11ActiveScreen = std::make_unique<X11ActiveScreen>(x11, *workspace);
        services.activeScreen = [screen = services.x11ActiveScreen.get()] { return screen->screen(); };
        services.workspace = std::move(workspace);
        break;
    }
    case SessionBackends::Applications::kwinScript: {
        services.kwinReports = std::make_unique<KWinWindowReports>(*services.logger);
        auto workspace =
            std::make_unique<KWinWorkspace>(*services.kwinReports, desktopEntries, queue, ownApplicationId);
        services.activeScreen = [workspace = workspace.get()]() -> QScreen* {
            const std::optional<KWinWindowReports::Output> output = workspace->activeOutput();
            return output ? screenShowing(*output) : nullptr;
        };
        services.workspace = std::move(workspace);
        if (services.kwinReports->exportOn(bus))
            services.kwinScript = std::make_unique<KWinScript>(*services.kwinReports, queue, bus);
        break;
    }
    case SessionBackends::Applications::foreignToplevel: {
        services.wayland = std::make_unique<WaylandConnection>();
        services.toplevels = std::make_unique<ForeignToplevelList>(services.wayland.get());
        if (!services.toplevels->isAvailable()) {
            printFailure(
                QStringLiteral("Tavrin: the Wayland compositor offers no zwlr_foreign_toplevel_manager_v1; "
                               "per-application input methods are off"));
            services.workspace = std::make_unique<UnfollowedWorkspace>();
            break;
        }
        auto workspace =
            std::make_unique<ForeignToplevelWorkspace>(services.toplevels.get(), &desktopEntries, queue);
        services.activeScreen = [workspace = workspace.get()]() -> QScreen* {
            return screenShowing({workspace->frontmostOutput(), {}});
        };
        services.workspace = std::move(workspace);
        break;
    }
    case SessionBackends::Applications::gnomeShell:
        services.workspace =
            std::make_unique<GnomeShellWorkspace>(*services.gnomeShell, desktopEntries, ownApplicationId);
        break;
    case SessionBackends::Applications::none:
        services.workspace = std::make_unique<UnfollowedWorkspace>();
        break;
    }

    // An application's window taking the focus may switch the input method (fcitx5 keeps one per window).
    QObject::connect(services.workspace.get(), &Workspace::applicationActivated, services.inputSources.get(),
                     &TextInputSources::expectSwitch);

    switch (session.capsLock) {
    case SessionBackends::CapsLock::xkb:
        if (x11.isConnected())
            services.capsLockState = std::make_unique<XkbCapsLockState>(&x11);
        break;
    case SessionBackends::CapsLock::kwinKeystate: {
        if (!services.wayland)
            services.wayland = std::make_unique<WaylandConnection>();
        auto keystate = std::make_unique<KWinKeystate>(*services.wayland);
        if (keystate->isAvailable()) {
            services.capsLockState = std::move(keystate);
        } else {
            session.fallBackToKeyboardLeds(QStringLiteral("KWin refused keystate"));
            adviseOnKeystate(ownApplicationId);
        }
        break;
    }
    case SessionBackends::CapsLock::gnomeShell:
        services.capsLockState = std::make_unique<GnomeShellCapsLockState>(*services.gnomeShell);
        break;
    case SessionBackends::CapsLock::keyboardLeds:
        break;
    }
    if (!services.capsLockState)
        services.capsLockState = std::make_unique<SysfsCapsLockState>();
    return services;
}
