/*
 * Adds a Wayland keyboard of its own to the wlroots services: the keyboard writes into a shared
 * state, and the layouts and Caps Lock read from it. The state is created first, the base is built
 * with its two readers, and the keyboard is bound last.
 */
#include "platform/linux/labwc/LabwcServices.h"

#include "platform/linux/DesktopKind.h"
#include "platform/linux/labwc/LabwcKeyboardLayouts.h"
#include "platform/linux/wayland/LayerShellOverlay.h"
#include "platform/linux/wayland/WaylandCapsLockState.h"
#include "platform/linux/wayland/WaylandKeyboard.h"
#include "platform/linux/wayland/WaylandKeyboardState.h"

#include <QCoreApplication>

const DesktopKind& LabwcServices::kind() {
    // The limitation text is only marked for translation here and stays in its source language, so
    // whoever shows it has to translate it.
    static const DesktopKind labwc{
        .key = QStringLiteral("labwc"),
        .name = QStringLiteral("labwc (Wayland)"),
        .isWayland = true,
        .offersOverlay = &LayerShellOverlay::isOfferedByCompositor,
        .currentDesktop = {},
        .busService = {},
        .compositorVariable = QStringLiteral("LABWC_VER"),
        .applications = QStringLiteral("applications via foreign-toplevel"),
        .layouts = QStringLiteral(
            "layouts via the Wayland keyboard (shown and remembered; restoring needs fcitx5 or IBus)"),
        .capsLock = QStringLiteral("Caps Lock via the Wayland keyboard"),
        .make = [](const DesktopContext& context) -> std::unique_ptr<DesktopServices> {
            return std::make_unique<LabwcServices>(context);
        },
        .limitation =
            QT_TRANSLATE_NOOP("Tavrin", "labwc 不允许程序切换键盘布局：Tavrin 会显示并记住每个应用的"
                                        "布局，但切换应用时要恢复布局，需要 fcitx5 或 IBus。"),
    };
    return labwc;
}

// Delegating gives the state an owner before the base is initialised. Moving that pointer into
// keyboardState_ afterwards leaves the object at its address, so the references the readers took
// stay valid.
LabwcServices::LabwcServices(const DesktopContext& context)
    : LabwcServices(context, std::make_unique<WaylandKeyboardState>()) {}

// The layouts and Caps Lock are made from the state before the base exists; the keyboard that feeds it
// is bound once the base's connection is there.
LabwcServices::LabwcServices(const DesktopContext& context,
                             std::unique_ptr<WaylandKeyboardState> keyboardState)
    : WlrootsServices(context, std::make_unique<LabwcKeyboardLayouts>(*keyboardState),
                      std::make_unique<WaylandCapsLockState>(*keyboardState)),
      keyboardState_(std::move(keyboardState)),
      keyboard_(std::make_unique<WaylandKeyboard>(wayland(), *keyboardState_)) {}

// Defined here, where the keyboard types are complete, as their owning pointers require. Members
// go in reverse order, so the keyboard is destroyed before the state it feeds.
LabwcServices::~LabwcServices() = default;
