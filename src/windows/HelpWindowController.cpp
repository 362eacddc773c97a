/*
 * Supplies the help window to the base controller: a HelpView inside a PersistentWindow, which
 * hides on closing, opened at 600 × 640 and never smaller than the minimum the view itself asks
 * for.
 */
#include "windows/HelpWindowController.h"

#include "platform/Localized.h"
#include "windows/HelpView.h"
#include "windows/PersistentWindow.h"

HelpWindowController::HelpWindowController(Application& application, QObject* parent)
    : WindowController(application, parent) {}

std::unique_ptr<PersistentWindow> HelpWindowController::makeWindow() {
    auto window = std::make_unique<PersistentWindow>(new HelpView, titleBarFlags);
    window->setWindowTitle(localized(QT_TRANSLATE_NOOP("Tavrin", "Tavrin 帮助")));
    window->setMinimumSize(540, 520);
    window->resize(600, 640);
    return window;
}
