#pragma once

#include <QString>
#include <memory>

class DesktopEntryIndex;
class DesktopServices;
class MainQueue;
class SessionBackends;
class X11Connection;

// The services that differ between sessions: those of the desktop a `SessionBackends` chose, built by
// that desktop's own factory (`DesktopKind::make`), which owns them and what they are bound to.
namespace SessionServices {

// Where the desktop's own Caps Lock source cannot be had, `session` is changed to say that the keyboard
// LEDs serve instead; what the user can do about it is printed.
std::unique_ptr<DesktopServices> make(SessionBackends& session, X11Connection& x11, MainQueue& queue,
                                      DesktopEntryIndex& desktopEntries, const QString& ownApplicationId);

} // namespace SessionServices
