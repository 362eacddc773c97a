#pragma once

#include <QObject>
#include <functional>

class X11Connection;

// What becomes of Tavrin when its X server goes away.
//
// When Qt's windows live on that server (the xcb platform), Qt's xcb plugin ends the process itself as
// soon as it finds its own connection broken: with exit(1) from inside the event loop, or (seen with
// Qt 6.8 and 6.11) by ending the event loop so that main returns. That may come before our connection
// reports the loss or after. Either way Tavrin runs `save`, says in one line on
// standard output that the server went away, and ends at once with status 1 (no unwinding, no further
// exit handlers: they would only talk to the gone server). When Qt runs elsewhere (on Wayland, with
// Xwayland gone) Tavrin says what it no longer follows and runs on.
//
// One at a time. Create it once what `save` touches exists, and destroy it before that: from then on an
// exit is none of its business.
class X11ServerLoss : public QObject {
    Q_OBJECT
public:
    X11ServerLoss(X11Connection& x11, std::function<void()> save, QObject* parent = nullptr);
    ~X11ServerLoss() override;
    X11ServerLoss(const X11ServerLoss&) = delete;
    X11ServerLoss& operator=(const X11ServerLoss&) = delete;

private:
    void handleDisconnection();
    // The exit handler; takes over only while an instance is armed and the server is gone.
    static void endAtExit();
    void endIfServerGone();
    bool isServerGone() const;
    [[noreturn]] void saveAndEnd();

    X11Connection& x11_;
    std::function<void()> save_;
    bool qtUsesTheServer_ = false;
};
