// The smallest program that does Tavrin's steady idle work: a tray icon and the two quarter-second
// polls (the keyboard's XKB state for Caps Lock, and the locked group for the input method). Tavrin's
// idle CPU and memory are measured against this.
#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

#include <X11/XKBlib.h>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        qCritical("baseline_tray needs an X11 display");
        return 1;
    }
    Display* display = x11->display();

    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    QPainter(&pixmap).fillRect(3, 6, 16, 10, Qt::white);
    QSystemTrayIcon tray{QIcon(pixmap)};
    tray.show();

    bool capsLockOn = false;
    int group = 0;
    QTimer capsLockPoll;
    capsLockPoll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&capsLockPoll, &QTimer::timeout, [&] {
        XkbStateRec state{};
        XkbGetState(display, XkbUseCoreKbd, &state);
        capsLockOn = (state.locked_mods & LockMask) != 0;
    });
    QTimer groupPoll;
    groupPoll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&groupPoll, &QTimer::timeout, [&] {
        XkbStateRec state{};
        XkbGetState(display, XkbUseCoreKbd, &state);
        group = state.locked_group;
    });
    capsLockPoll.start(250);
    groupPoll.start(250);
    return QApplication::exec();
}
