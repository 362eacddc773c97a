/*
 * Builds the chosen desktop's services and, when they report a reason to, switches the session's
 * Caps Lock reading to the keyboard LEDs.
 */
#include "platform/linux/session/SessionServices.h"

#include "platform/linux/DesktopKind.h"
#include "platform/linux/DesktopServices.h"
#include "platform/linux/session/SessionBackends.h"

std::unique_ptr<DesktopServices> SessionServices::make(SessionBackends& session, X11Connection& x11,
                                                       MainQueue& queue, DesktopEntryIndex& desktopEntries,
                                                       const QString& ownApplicationId) {
    std::unique_ptr<DesktopServices> services =
        session.desktop().make({x11, queue, desktopEntries, ownApplicationId});
    // Asked of the built services, so it comes after make; without a reason the session stays
    // unchanged.
    if (const std::optional<QString>& reason = services->capsLockFallbackReason())
        session.fallBackToKeyboardLeds(*reason);
    return services;
}
