#pragma once

#include "platform/linux/kde/KWinWindowReports.h"

class QScreen;

// The screen of Tavrin's windows (on Xwayland or on Wayland) that shows a KWin output: the one of the
// same name, else the one with the same geometry; null when none matches.
QScreen* screenShowing(const KWinWindowReports::Output& output);
