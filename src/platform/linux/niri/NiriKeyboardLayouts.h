#pragma once

#include "platform/linux/compositor/CompositorKeyboardLayouts.h"
#include "platform/linux/niri/NiriIpc.h"

#include <cstdint>

class MainQueue;

// niri's keyboard layouts (niri 25.02 on), through its IPC: the list from "KeyboardLayouts" and the
// event stream (KeyboardLayoutsChanged, KeyboardLayoutSwitched), a selection with the action
// SwitchLayout by index. niri names a layout by its long name ("German") and keeps one layout state for
// every keyboard (its track-layout "global"). While the stream is away the layouts are unknown; they
// are read again when it is back.
class NiriKeyboardLayouts : public CompositorKeyboardLayouts {
    Q_OBJECT
public:
    // select()'s status when niri refused the switch.
    static constexpr int statusRefused = -2;

    // `socketPath`: $NIRI_SOCKET; empty where it is not set, and then there are no layouts.
    NiriKeyboardLayouts(MainQueue& queue, const QString& socketPath, QObject* parent = nullptr);

protected:
    void switchLayout(int index, std::function<void(int status)> done) override;

private:
    void readLayouts();
    void takeEvent(const QString& name, const QJsonValue& fields);
    // The first line saying why niri's layouts are not there goes to standard output; later ones don't.
    void tellFailure(const QString& line);

    NiriIpc ipc_;
    // Counts the layout events the stream brought, so an answer older than one of them is dropped.
    std::uint64_t layoutEvents_ = 0;
    bool toldFailure_ = false;
};
