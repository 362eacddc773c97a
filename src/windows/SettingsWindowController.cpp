#include "windows/SettingsWindowController.h"

#include "platform/MainQueue.h"
#include "settings_window/KeyboardSettingsSection.h"
#include "settings_window/SettingsWindowView.h"
#include "windows/PersistentWindow.h"
#include "windows/PresentWindow.h"

SettingsWindowController::SettingsWindowController(MainQueue& mainQueue, Application& application,
                                                   SettingsPaneContext panes, QObject* parent)
    : QObject(parent), mainQueue_(mainQueue), application_(application), panes_(std::move(panes)) {}

SettingsWindowController::~SettingsWindowController() = default;

QWidget* SettingsWindowController::window() const {
    return window_.get();
}

QWidget* SettingsWindowController::ensureWindow() {
    if (window_)
        return window_.get();
    // No maximise button: the layout is designed for a bounded width.
    const Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                  Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint;
    window_ = std::make_unique<PersistentWindow>(new SettingsWindowView(generalSection().id, panes_), flags);
    window_->setWindowTitle(QStringLiteral("Tavrin"));
    window_->setMinimumSize(900, 700);
    window_->resize(900, 700);
    window_->centerOnScreen();
    connect(window_.get(), &PersistentWindow::closeRequested, this, [this] { ++restoreRequestID_; });
    return window_.get();
}

void SettingsWindowController::openWindow() {
    QWidget* window = ensureWindow();
    ++restoreRequestID_;
    presentWindow(*window, application_);
}

void SettingsWindowController::scheduleRestore() {
    if (!window_)
        return;
    const qint64 ticket = ++restoreRequestID_;
    const QPointer<SettingsWindowController> controller(this);
    const QPointer<QWidget> window(window_.get());
    const auto attempt = [controller, window, ticket] {
        if (!controller || !window || controller->window_.get() != window ||
            controller->restoreRequestID_ != ticket)
            return;
        presentWindow(*window, controller->application_);
    };
    mainQueue_.async(attempt);
    mainQueue_.after(0.05, attempt);
    mainQueue_.after(0.15, attempt);
}
