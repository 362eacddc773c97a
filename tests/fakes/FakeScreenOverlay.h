/*
 * Replaces the on-screen overlay in tests: show() keeps its arguments and draws nothing, and the
 * test reads them from the public fields.
 */
#pragma once

#include "platform/ScreenOverlay.h"

#include <QImage>

// Records what was shown; `accepts` false plays a compositor that cannot show it now.
class FakeScreenOverlay : public ScreenOverlay {
public:
    bool show(const QString& screenName, Qt::Edges anchors, int margin, QSize size,
              const Render& render) override {
        // A refusal returns before anything is recorded, so the previous arguments and isShown
        // stay as they were.
        if (!accepts)
            return false;
        shownOn = screenName;
        shownAnchors = anchors;
        shownMargin = margin;
        shownSize = size;
        lastRender = render;
        isShown = true;
        return true;
    }
    void hide() override { isShown = false; }

    bool accepts = true;
    bool isShown = false;
    QString shownOn;
    Qt::Edges shownAnchors;
    int shownMargin = 0;
    QSize shownSize;
    Render lastRender;
};
