#pragma once

#include "platform/MainQueue.h"

#include <QObject>
#include <map>
#include <memory>

// The main queue on Qt's event loop, with precise timers. Repeating timers of the same period share
// one Qt timer, so Tavrin's quarter-second polls wake the process once per period, not once each.
class QtMainQueue : public MainQueue {
public:
    explicit QtMainQueue(QObject* context);

    void async(std::function<void()> work) override;
    void after(double seconds, std::function<void()> work) override;
    std::unique_ptr<RepeatingTimer> every(double seconds, std::function<void()> tick) override;
    bool isMainThread() const override;

private:
    class Ticker;
    class TickerSubscription;

    QObject* context_;
    std::map<int, std::weak_ptr<Ticker>> tickers_; // by period in milliseconds; each lives while used
};
