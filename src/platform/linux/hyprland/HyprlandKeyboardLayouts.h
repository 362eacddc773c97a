#pragma once

#include "platform/linux/compositor/CompositorKeyboardLayouts.h"
#include "platform/linux/hyprland/HyprlandIpc.h"

#include <QStringList>
#include <cstdint>
#include <memory>

class MainQueue;

// Hyprland's own keyboard layouts, through its IPC: the list is the main keyboard's (the one Hyprland
// marks "main", the last one typed on; else the first) layouts and variants from "j/devices", named
// through xkeyboard-config's registry; the current one is its active_layout_index (0.51 on), or before
// that its active_keymap's long name found in the list. The event socket tells every switch
// ("activelayout>>KEYBOARD,LONG NAME", of whichever keyboard changed) and every reload
// ("configreloaded"); each time the list is read again, as Hyprland tells a new keymap like a switch. A
// new connection to it, after a restart of Hyprland, reads everything again. While the event socket is away
// the layouts are unknown. A selection switches every keyboard ("switchxkblayout all N"; before 0.43, which
// knows no "all", each keyboard by its name).
class HyprlandKeyboardLayouts : public CompositorKeyboardLayouts {
    Q_OBJECT
public:
    // switchLayout()'s statuses besides 0: Hyprland answered something else than "ok" (the answer is
    // logged), or it could not be reached.
    static constexpr int statusRefused = 1;
    static constexpr int statusUnreachable = 2;

    // `instanceFolder`: the folder of Hyprland's sockets; none: `problem` says why there is none, once.
    HyprlandKeyboardLayouts(MainQueue& queue, const std::optional<QString>& instanceFolder,
                            const QString& problem = {}, QObject* parent = nullptr);

protected:
    void switchLayout(int index, std::function<void(int status)> done) override;

private:
    // `announcedLayout`: the long name an activelayout event told, taken as a switch if the list is the
    // same as before.
    void readDevices(const std::optional<QString>& announcedLayout = std::nullopt);
    void takeDevices(const QByteArray& answer, const std::optional<QString>& announcedLayout);
    void takeEvent(const QString& name, const QString& data);
    void switchEachKeyboard(int index, std::function<void(int status)> done);
    // The event socket closed: the layouts are unknown until it opens again.
    void lose(const QString& reason);
    void goUnknown(const QString& reason, bool wasReachable);

    std::unique_ptr<HyprlandIpc> ipc_;
    QStringList keyboards_;          // every keyboard's name, as the last device list gave them
    std::uint64_t devicesReads_ = 0; // only the newest read is taken
    bool eventsOpen_ = false;
    bool toldUnreachable_ = false;
};
