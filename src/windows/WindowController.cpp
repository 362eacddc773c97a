#include "windows/WindowController.h"

#include "platform/Application.h"
#include "windows/PersistentWindow.h"

#include <QApplication>
#include <QWindow>

WindowController::WindowController(Application& application, QObject* parent)
    : QObject(parent), application_(application) {}

WindowController::~WindowController() = default;

QWidget* WindowController::window() const {
    return window_.get();
}

QWidget* WindowController::ensureWindow() {
    if (!window_) {
        window_ = makeWindow();
        window_->centerOnScreen();
    }
    return window_.get();
}

void WindowController::openWindow() {
    ensureWindow();
    presentWindow();
}

void WindowController::presentWindow() {
    if (!window_)
        return;
    QWidget& window = *window_;
    if (window.isMinimized())
        window.showNormal();
    application_.activateIgnoringOtherApps();
    window.show();
    window.raise();
    window.activateWindow();
    // When a hidden window had the focus and nothing else took it, Qt still counts it as its focus
    // window: activating it again changes nothing in Qt's eyes, so the window would never become the
    // active one, and its shortcuts (Ctrl+W) would find no window to act on.
    // Qt 6.5 deprecates setActiveWindow for activateWindow(), which is the call above that changes
    // nothing here; no public call replaces it for this case.
    if (QGuiApplication::focusWindow() == window.windowHandle() && QApplication::activeWindow() != &window) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(&window);
        QT_WARNING_POP
    }
}
