#pragma once

#include <QIcon>
#include <QPixmap>

// Tavrin's artwork "SidebarKeyboardLogo", bundled as a scalable image; also the application's icon.
namespace Logo {

QIcon icon();
// The logo at `size` × `size` logical pixels; the application's icon when the artwork is missing.
QPixmap pixmap(int size, qreal devicePixelRatio);

} // namespace Logo
