#pragma once

#include <QRect>
#include <QString>

class QScreen;

// The screen of Tavrin's windows (on Xwayland or on Wayland) that shows a compositor's output: the one
// of the same name, else the one with the same geometry; null when none matches.
QScreen* screenShowing(const QString& outputName, const QRect& outputGeometry = {});
