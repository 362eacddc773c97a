/*
 * Supplies the about window to the base controller: an AboutView inside a PersistentWindow, which
 * hides on closing, with a localized title and a size fixed at 400 × 300.
 */
#include "windows/AboutWindowController.h"

#include "platform/Localized.h"
#include "windows/AboutView.h"
#include "windows/PersistentWindow.h"

AboutWindowController::AboutWindowController(Application& application, QObject* parent)
    : WindowController(application, parent) {}

std::unique_ptr<PersistentWindow> AboutWindowController::makeWindow() {
    auto window = std::make_unique<PersistentWindow>(new AboutView, titleBarFlags);
    window->setWindowTitle(localized(QT_TRANSLATE_NOOP("Tavrin", "关于 Tavrin")));
    window->setFixedSize(400, 300);
    return window;
}
