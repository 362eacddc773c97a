#include "windows/PresentWindow.h"

#include "platform/Application.h"

#include <QWidget>

void presentWindow(QWidget& window, Application& application) {
    if (window.isMinimized())
        window.showNormal();
    application.activateIgnoringOtherApps();
    window.show();
    window.raise();
    window.activateWindow();
}
