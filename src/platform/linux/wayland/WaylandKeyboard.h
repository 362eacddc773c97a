#pragma once

#include "platform/linux/wayland/WaylandConnection.h"

#include <QObject>

class WaylandKeyboardState;
struct wl_keyboard;
struct wl_seat;

// Tavrin's own wl_keyboard on the compositor's first seat, over Tavrin's own connection (not Qt's):
// it hands the keymap and the modifiers the compositor sends it to a WaylandKeyboardState. Tavrin
// never has the keyboard focus there, so only a compositor that sends the modifiers to every client
// (labwc, 0.8.2 on) tells it the current layout and Caps Lock. The keyboard is asked for once the seat
// has one, and dropped when the seat loses it (the state forgets then). Bound from `connection`, so
// destroyed before it.
class WaylandKeyboard : public QObject {
    Q_OBJECT
public:
    WaylandKeyboard(WaylandConnection& connection, WaylandKeyboardState& state, QObject* parent = nullptr);
    ~WaylandKeyboard() override;

private:
    static const struct wl_seat_listener seatListener;
    static const struct wl_keyboard_listener keyboardListener;
    static void handleCapabilities(void* data, wl_seat* seat, uint32_t capabilities);
    static void handleName(void* data, wl_seat* seat, const char* name);
    static void handleKeymap(void* data, wl_keyboard* keyboard, uint32_t format, int32_t fd, uint32_t size);
    static void handleModifiers(void* data, wl_keyboard* keyboard, uint32_t serial, uint32_t depressed,
                                uint32_t latched, uint32_t locked, uint32_t group);

    void bindSeat(const WaylandConnection::Global& global);
    void releaseSeat();
    void releaseKeyboard();

    WaylandConnection& connection_;
    WaylandKeyboardState& state_;
    uint32_t seatName_ = 0; // the registry's name of the bound seat; names start at 1
    wl_seat* seat_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
};
