/*
 * Searches by name through all screens before trying geometry, so a name match late in the list
 * beats an earlier screen of equal geometry.
 */
#include "platform/linux/kde/KWinOutputScreen.h"

#include <QGuiApplication>
#include <QScreen>

QScreen* screenShowing(const KWinWindowReports::Output& output) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (!output.name.isEmpty())
        for (QScreen* screen : screens)
            if (screen->name() == output.name)
                return screen;
    for (QScreen* screen : screens)
        if (screen->geometry() == output.geometry)
            return screen;
    return nullptr;
}
