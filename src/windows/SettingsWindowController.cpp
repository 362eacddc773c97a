/*
 * Makes the settings window, presents it and brings it back to the front in staged attempts.
 * restoreRequestID_ ties these together: a queued attempt carries the number that was current when
 * it was scheduled and gives up once the number has moved on. Opening the window, closing it or
 * scheduling another restore raises the number, so only the latest request can still act.
 */
#include "windows/SettingsWindowController.h"

#include "platform/MainQueue.h"
#include "settings_window/KeyboardSettingsSection.h"
#include "settings_window/SettingsWindowView.h"
#include "windows/PersistentWindow.h"

SettingsWindowController::SettingsWindowController(MainQueue& mainQueue, Application& application,
                                                   SettingsPaneContext panes, QObject* parent)
    : WindowController(application, parent), mainQueue_(mainQueue), panes_(std::move(panes)) {}

std::unique_ptr<PersistentWindow> SettingsWindowController::makeWindow() {
    // No maximise button: the layout is designed for a bounded width.
    view_ = new SettingsWindowView(generalSection().id, panes_);
    auto window = std::make_unique<PersistentWindow>(view_, titleBarFlags | Qt::WindowMinimizeButtonHint);
    window->setWindowTitle(QStringLiteral("Tavrin"));
    window->setMinimumSize(900, 700);
    window->resize(900, 700);
    // A window the user has just closed must not pop up again, so closing it outdates the attempts
    // still queued.
    connect(window.get(), &PersistentWindow::closeRequested, this, [this] { ++restoreRequestID_; });
    return window;
}

void SettingsWindowController::openWindow() {
    ensureWindow();
    ++restoreRequestID_;
    presentWindow();
}

void SettingsWindowController::selectSection(const QString& id) {
    // makeWindow is what sets view_, so the window has to exist before the selection is passed on.
    ensureWindow();
    view_->setSelection(id);
}

void SettingsWindowController::scheduleRestore() {
    if (!window())
        return;
    // If this ticket is 4 and openWindow then raises the number to 5, the attempts holding 4
    // return without effect.
    const qint64 ticket = ++restoreRequestID_;
    // The attempts run later, when controller or window may be gone or the window replaced, so
    // both are held by guarded pointers and compared again.
    const QPointer<SettingsWindowController> controller(this);
    const QPointer<QWidget> window(this->window());
    const auto attempt = [controller, window, ticket] {
        if (!controller || !window || controller->window() != window ||
            controller->restoreRequestID_ != ticket)
            return;
        controller->presentWindow();
    };
    // One attempt does not cancel the next: while the number stays the same, all three present the
    // window.
    mainQueue_.async(attempt);
    mainQueue_.after(0.05, attempt);
    mainQueue_.after(0.15, attempt);
}
