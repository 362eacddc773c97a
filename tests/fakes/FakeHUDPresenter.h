#pragma once

#include "indicators/HUDPresenter.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>

// Records every HUD request instead of showing it.
class FakeHUDPresenter : public HUDPresenter {
public:
    void show(const HUDKind& kind) override {
        QMutexLocker lock(&mutex_);
        requests.append(kind);
    }

    QList<HUDKind> requests;

private:
    QMutex mutex_;
};
