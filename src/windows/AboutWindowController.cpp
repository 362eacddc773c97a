#include "windows/AboutWindowController.h"

#include "platform/Localized.h"
#include "windows/AboutView.h"
#include "windows/PersistentWindow.h"
#include "windows/PresentWindow.h"

AboutWindowController::AboutWindowController(Application& application, QObject* parent)
    : QObject(parent), application_(application) {}

AboutWindowController::~AboutWindowController() = default;

QWidget* AboutWindowController::window() const {
    return window_.get();
}

QWidget* AboutWindowController::ensureWindow() {
    if (window_)
        return window_.get();
    const Qt::WindowFlags flags =
        Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
    window_ = std::make_unique<PersistentWindow>(new AboutView, flags);
    window_->setWindowTitle(localized("关于 Tavrin"));
    window_->setFixedSize(400, 300);
    window_->centerOnScreen();
    return window_.get();
}

void AboutWindowController::openWindow() {
    presentWindow(*ensureWindow(), application_);
}
