#pragma once

#include <QSize>
#include <QString>
#include <QtCore/qnamespace.h>
#include <functional>

class QImage;

// A surface the compositor itself keeps above every window, fullscreen ones included, on one screen,
// drawn at that screen's own scale. It never takes the keyboard and lets the pointer through.
class ScreenOverlay {
public:
    // Draws the content at a device-pixel ratio: an image of `size` times that ratio, rounded.
    using Render = std::function<QImage(double devicePixelRatio)>;

    virtual ~ScreenOverlay() = default;
    // The anchors as the overlays' log lines name them: "top+left", "none".
    static QString edgeWords(Qt::Edges edges);
    // Shows `size` (logical pixels) on the screen named `screenName` (the compositor's choice when no
    // such screen is known), against `anchors` at `margin` from each anchored edge of the screen's
    // usable area, centred along an edge without anchors. `render` may be called again while shown,
    // when the screen's scale turns out to differ. False when the overlay cannot show anything now:
    // the caller shows the content another way.
    virtual bool show(const QString& screenName, Qt::Edges anchors, int margin, QSize size,
                      const Render& render) = 0;
    virtual void hide() = 0;
};
