#pragma once

#include <QObject>
#include <xcb/xcb.h>

class X11Connection;

// That a key or a mouse button was released anywhere on the display, from XInput2 raw events on the
// root window. Only the fact is used: which key it was is never read, kept or logged.
class X11InputActivity : public QObject {
    Q_OBJECT
public:
    explicit X11InputActivity(X11Connection& x11, QObject* parent = nullptr);
    // Whether the server has XInput 2 and the events were selected.
    bool isAvailable() const { return isAvailable_; }

Q_SIGNALS:
    void inputReleased();

private:
    void handleEvent(const xcb_generic_event_t* event);

    bool isAvailable_ = false;
    uint8_t inputOpcode_ = 0;
};
