/*
 * Assembles the services of a Plasma session from parts that feed one another, and hands the base
 * class references to them. Window reports flow from the KWin script through the reports object
 * into the workspace, whose last active output also picks the active screen. Layouts pass through
 * the input-method switcher, while Caps Lock and the overlay share one Wayland connection. The
 * constructor builds each part after those it refers to, and this object owns them all.
 */
#include "platform/linux/kde/KdeServices.h"

#include "platform/FailureOutput.h"
#include "platform/LogCategories.h"
#include "platform/linux/DesktopKind.h"
#include "platform/linux/input_methods/SwitchingInputSources.h"
#include "platform/linux/kde/KWinKeystate.h"
#include "platform/linux/kde/KWinScript.h"
#include "platform/linux/kde/KWinWindowReports.h"
#include "platform/linux/kde/KWinWorkspace.h"
#include "platform/linux/kde/KdeKeyboardLayouts.h"
#include "platform/linux/sysfs/SysfsCapsLockState.h"
#include "platform/linux/wayland/LayerShellOverlay.h"
#include "platform/linux/wayland/WaylandConnection.h"
#include "platform/linux/wayland/WaylandOutputScreen.h"

#include <QCoreApplication>
#include <QDBusConnection>

namespace {
// What a user can do about KWin keeping its keystate protocol from this program.
void adviseOnKeystate(const QString& ownApplicationId) {
    // The first argument fills %1 with this executable's own absolute path and the second fills
    // %2, so the advice fits the copy that is running.
    printFailure(
        QStringLiteral("Tavrin: KWin gives its keystate protocol only to a program whose desktop entry "
                       "names it in Exec by its absolute path (%1) and lists org_kde_kwin_keystate in "
                       "X-KDE-Wayland-Interfaces, as the installed %2.desktop does; put "
                       "such an entry into ~/.local/share/applications and start Tavrin again")
            .arg(QCoreApplication::applicationFilePath(), ownApplicationId));
}
} // namespace

// The description is built on the first call and lives until the program ends, so callers may keep
// the reference. Its make function captures nothing and builds a new set of services on every
// call.
const DesktopKind& KdeServices::kind() {
    static const DesktopKind kde{
        .key = QStringLiteral("kde"),
        .name = QStringLiteral("KDE Plasma (Wayland)"),
        .isWayland = true,
        .offersOverlay = &LayerShellOverlay::isOfferedByCompositor,
        .currentDesktop = QStringLiteral("KDE"),
        .busService = KWinScript::kwinService,
        .compositorVariable = {},
        .applications = QStringLiteral("applications via KWin script"),
        .layouts = QStringLiteral("layouts via org.kde.keyboard"),
        .capsLock = QStringLiteral("Caps Lock via keystate"),
        .make = [](const DesktopContext& context) -> std::unique_ptr<DesktopServices> {
            return std::make_unique<KdeServices>(context);
        },
    };
    return kde;
}

KdeServices::KdeServices(const DesktopContext& context) : logger_(tavrinKde()) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    keyboardLayouts_ = std::make_unique<KdeKeyboardLayouts>(bus);
    // Xwayland hears nothing of the native windows' input, so no key release wakes the polls.
    inputSources_ = std::make_unique<SwitchingInputSources>(context.queue, *keyboardLayouts_, bus);

    reports_ = std::make_unique<KWinWindowReports>(logger_);
    workspace_ = std::make_unique<KWinWorkspace>(*reports_, context.desktopEntries, context.queue,
                                                 context.ownApplicationId);
    // The function keeps a plain pointer to the workspace, so it must not be called once
    // workspace_ is gone. It gives null before the first activation report, and also when no
    // screen matches the output.
    setActiveScreen([workspace = workspace_.get()]() -> QScreen* {
        const std::optional<KWinWindowReports::Output> output = workspace->activeOutput();
        return output ? screenShowing(output->name, output->geometry) : nullptr;
    });
    // The script comes last because its reports need both the exported object and the workspace
    // that takes them in. If the bus refuses the export, script_ stays null and the workspace
    // remains in service without reports.
    if (reports_->exportOn(bus))
        script_ = std::make_unique<KWinScript>(*reports_, context.queue, bus);
    serve(*inputSources_, *workspace_);

    // The connection must exist before the next steps, since keystate and the overlay both use it.
    // It is declared before them in the class, so it is destroyed after them.
    wayland_ = std::make_unique<WaylandConnection>();
    readCapsLock(context.ownApplicationId);
    serve(*capsLockState_);
    overlay_ = LayerShellOverlay::create(*wayland_);
    offerScreenOverlay(overlay_.get());
}

KdeServices::~KdeServices() = default;

// Leaves capsLockState_ set on both paths, which the constructor relies on when it dereferences it
// straight afterwards.
void KdeServices::readCapsLock(const QString& ownApplicationId) {
    auto keystate = std::make_unique<KWinKeystate>(*wayland_);
    if (keystate->isAvailable()) {
        capsLockState_ = std::move(keystate);
        return;
    }
    fellBackToKeyboardLeds(QStringLiteral("KWin refused keystate"));
    adviseOnKeystate(ownApplicationId);
    keystate.reset();
    capsLockState_ = std::make_unique<SysfsCapsLockState>();
}
