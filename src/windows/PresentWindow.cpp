#include "windows/PresentWindow.h"

#include "platform/Application.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

void presentWindow(QWidget& window, Application& application) {
    if (window.isMinimized())
        window.showNormal();
    application.activateIgnoringOtherApps();
    window.show();
    window.raise();
    window.activateWindow();
    // When a hidden window had the focus and nothing else took it, Qt still counts it as its focus
    // window: activating it again changes nothing in Qt's eyes, so the window would never become the
    // active one, and its shortcuts (Ctrl+W) would find no window to act on.
    if (QGuiApplication::focusWindow() == window.windowHandle() && QApplication::activeWindow() != &window)
        QApplication::setActiveWindow(&window);
}
