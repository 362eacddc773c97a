#pragma once

#include "platform/MainQueue.h"

#include <QObject>

// The main queue on Qt's event loop, with precise timers.
class QtMainQueue : public MainQueue {
public:
    explicit QtMainQueue(QObject* context);

    void async(std::function<void()> work) override;
    void after(double seconds, std::function<void()> work) override;
    std::unique_ptr<RepeatingTimer> every(double seconds, std::function<void()> tick) override;
    bool isMainThread() const override;

private:
    QObject* context_;
};
