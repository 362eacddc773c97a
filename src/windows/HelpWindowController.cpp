#include "windows/HelpWindowController.h"

#include "platform/Localized.h"
#include "windows/HelpView.h"
#include "windows/PersistentWindow.h"
#include "windows/PresentWindow.h"

HelpWindowController::HelpWindowController(Application& application, QObject* parent)
    : QObject(parent), application_(application) {}

HelpWindowController::~HelpWindowController() = default;

QWidget* HelpWindowController::window() const {
    return window_.get();
}

QWidget* HelpWindowController::ensureWindow() {
    if (window_)
        return window_.get();
    // Only the close button: the guide is a reading window.
    const Qt::WindowFlags flags =
        Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
    window_ = std::make_unique<PersistentWindow>(new HelpView, flags);
    window_->setWindowTitle(localized("Tavrin 帮助"));
    window_->setMinimumSize(540, 520);
    window_->resize(600, 640);
    window_->centerOnScreen();
    return window_.get();
}

void HelpWindowController::openWindow() {
    presentWindow(*ensureWindow(), application_);
}
