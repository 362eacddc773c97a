#pragma once

#include <QString>
#include <functional>
#include <optional>

class CapsLockState;
class DesktopEntryIndex;
class MainQueue;
class QScreen;
class ScreenOverlay;
class ShellExtension;
class TextInputSources;
class Workspace;
class X11Connection;

// What every desktop's services are built from.
struct DesktopContext {
    X11Connection& x11; // Tavrin's own X connection: the X server's in an X11 session, else Xwayland's
    MainQueue& queue;
    DesktopEntryIndex& desktopEntries;
    QString ownApplicationId;
};

// The services that differ between desktops, as one desktop builds them: what the logic reads (the
// workspace, the input sources, Caps Lock) and the screen the HUD goes on. Each desktop derives its own
// from this in its folder (x11/X11Services, kde/KdeServices, gnome/GnomeServices,
// wlroots/WlrootsServices) and owns there, as members, these services and whatever they are bound to: a
// compositor's connection, a shell extension, a script's reports. Members are destroyed in reverse
// order, so a desktop declares what is bound from a connection after the connection.
class DesktopServices {
public:
    virtual ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // What the logic reads and selects: fcitx5 or IBus when one runs, else the session's layouts; on
    // GNOME the Shell's own input sources.
    TextInputSources& inputSources() const { return *inputSources_; }
    Workspace& workspace() const { return *workspace_; }
    CapsLockState& capsLockState() const { return *capsLockState_; }
    // The screen of the front application's window (on X11 else the pointer's), where the session
    // tells it; empty where it does not.
    const std::function<QScreen*()>& activeScreen() const { return activeScreen_; }
    // Where the compositor offers one, the overlay surface the HUD is shown on; else null, and the HUD is
    // a window.
    ScreenOverlay* screenOverlay() const { return screenOverlay_; }
    // Tavrin's shell extension, in a session followed through one.
    virtual ShellExtension* shellExtension() const { return nullptr; }
    // Why the desktop's own Caps Lock source could not be had ("KWin refused keystate"), once Caps Lock
    // came to be read from the keyboard LEDs instead.
    const std::optional<QString>& capsLockFallbackReason() const { return capsLockFallbackReason_; }

protected:
    DesktopServices() = default;

    // The derived class's constructor hands over what it built, each once, in this order. An
    // application's window taking the focus may switch the input method (fcitx5 keeps one per window),
    // so the workspace's activations are made to wake the input sources.
    void serve(TextInputSources& inputSources, Workspace& workspace);
    void serve(CapsLockState& capsLockState);
    void setActiveScreen(std::function<QScreen*()> activeScreen);
    void offerScreenOverlay(ScreenOverlay* overlay) { screenOverlay_ = overlay; }
    // Caps Lock is read from the keyboard LEDs, since `reason` kept Tavrin from the desktop's own source.
    void fellBackToKeyboardLeds(const QString& reason);

private:
    TextInputSources* inputSources_ = nullptr;
    Workspace* workspace_ = nullptr;
    CapsLockState* capsLockState_ = nullptr;
    std::function<QScreen*()> activeScreen_;
    ScreenOverlay* screenOverlay_ = nullptr;
    std::optional<QString> capsLockFallbackReason_;
};
