/*
 * Goes through Qt's screens once by name and, if that finds nothing, again by exact geometry, so a
 * name match beats an earlier screen that only shares the geometry.
 */
#include "platform/linux/wayland/WaylandOutputScreen.h"

#include <QGuiApplication>
#include <QScreen>

QScreen* screenShowing(const QString& outputName, const QRect& outputGeometry) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (!outputName.isEmpty())
        for (QScreen* screen : screens)
            if (screen->name() == outputName)
                return screen;
    for (QScreen* screen : screens)
        if (screen->geometry() == outputGeometry)
            return screen;
    return nullptr;
}
