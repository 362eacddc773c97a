#pragma once

#include "platform/linux/session/SessionBackends.h"

#include <QString>
#include <functional>
#include <memory>

class CapsLockState;
class DesktopEntryIndex;
class ForeignToplevelList;
class GnomeShellExtension;
class CategoryLogger;
class KWinScript;
class KWinWindowReports;
class MainQueue;
class QScreen;
class ShellExtension;
class TextInputSources;
class WaylandConnection;
class Workspace;
class X11ActiveScreen;
class X11Connection;
class X11InputActivity;

// The services that differ between sessions, built for the backends a `SessionBackends` chose; the rest
// of Tavrin is the same everywhere. Members are destroyed in reverse order, so what is bound from a
// connection goes before the connection.
struct SessionServices {
    std::unique_ptr<CategoryLogger> logger; // the compositor's calls and what was refused
    std::unique_ptr<WaylandConnection> wayland;
    std::unique_ptr<ForeignToplevelList> toplevels;
    std::unique_ptr<GnomeShellExtension> gnomeShell;
    std::unique_ptr<TextInputSources> keyboardLayouts;
    // Key and button releases, which wake the input sources that poll; X11 sessions only: Xwayland
    // hears nothing of the native windows' input.
    std::unique_ptr<X11InputActivity> inputActivity;
    // What the logic reads and selects: fcitx5 or IBus when one runs, else the session's layouts; on
    // GNOME the Shell's own input sources.
    std::unique_ptr<TextInputSources> inputSources;
    std::unique_ptr<Workspace> workspace;
    std::unique_ptr<CapsLockState> capsLockState;
    std::unique_ptr<KWinWindowReports> kwinReports;
    std::unique_ptr<KWinScript> kwinScript;
    std::unique_ptr<X11ActiveScreen> x11ActiveScreen;
    // The screen of the front application's window (on X11 else the pointer's), where the session
    // tells it.
    std::function<QScreen*()> activeScreen;

    SessionServices();
    SessionServices(SessionServices&&) noexcept;
    ~SessionServices();

    // Tavrin's shell extension, in a session followed through one.
    ShellExtension* shellExtension() const;

    // Where a chosen backend cannot be had, `session` is changed to say what serves instead, and what
    // the user can do about it is printed.
    static SessionServices make(SessionBackends& session, X11Connection& x11, MainQueue& queue,
                                DesktopEntryIndex& desktopEntries, const QString& ownApplicationId);
};
