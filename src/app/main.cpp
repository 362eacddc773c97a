// The composition root: builds the Linux platform services, installs them and runs the program.
#include "platform/Platform.h"
#include "platform/linux/QtMainQueue.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("app.tavrin.Tavrin"));
    // A tray program: closing its last window must not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    QtMainQueue mainQueue(&application);

    Platform platform;
    platform.mainQueue = &mainQueue;
    Platform::install(platform);

    return QApplication::exec();
}
