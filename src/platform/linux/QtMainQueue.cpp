/*
 * Runs work on the context object's thread through Qt's event loop. every() returns a subscription
 * to a Ticker, one per period in whole milliseconds. Subscriptions own the Ticker and the map only
 * observes it, so the timer stops when the last subscription goes.
 */
#include "platform/linux/QtMainQueue.h"

#include <QThread>
#include <QTimer>
#include <cmath>
#include <list>
#include <vector>

namespace {
struct Subscriber {
    std::function<void()> tick;
    bool isSubscribed = true;
};
// Shared so that a tick in progress still holds the ones that leave during it.
using Subscribers = std::list<std::shared_ptr<Subscriber>>;

int toMilliseconds(double seconds) {
    return int(std::lround(std::max(0.0, seconds) * 1000.0));
}
} // namespace

// One Qt timer and everyone who ticks with its period, in the order they joined.
class QtMainQueue::Ticker : public std::enable_shared_from_this<Ticker> {
public:
    explicit Ticker(int milliseconds) {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(milliseconds);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }

    Subscribers::iterator add(std::function<void()> tick) {
        // A list's iterators survive other insertions and removals, so each subscription can keep
        // its own for remove().
        return subscribers_.insert(subscribers_.end(),
                                   std::make_shared<Subscriber>(Subscriber{std::move(tick)}));
    }

    void remove(Subscribers::iterator subscriber) {
        (*subscriber)->isSubscribed = false; // a tick in progress skips it
        subscribers_.erase(subscriber);
    }

private:
    void tick() {
        // A subscriber may join or leave from inside its tick, even as the last one.
        const auto self = shared_from_this();
        // The copy keeps the loop valid while the list changes; whoever joins during a tick is
        // first called at the next one.
        const std::vector<std::shared_ptr<Subscriber>> snapshot(subscribers_.begin(), subscribers_.end());
        for (const auto& subscriber : snapshot)
            if (subscriber->isSubscribed)
                subscriber->tick();
    }

    QTimer timer_;
    Subscribers subscribers_;
};

class QtMainQueue::TickerSubscription : public RepeatingTimer {
public:
    TickerSubscription(std::shared_ptr<Ticker> ticker, std::function<void()> tick)
        : ticker_(std::move(ticker)), subscriber_(ticker_->add(std::move(tick))) {}

    ~TickerSubscription() override { ticker_->remove(subscriber_); }

private:
    // Declared before `subscriber_`, whose initializer already uses it.
    std::shared_ptr<Ticker> ticker_;
    Subscribers::iterator subscriber_;
};

QtMainQueue::QtMainQueue(QObject* context) : context_(context) {}

void QtMainQueue::async(std::function<void()> work) {
    QMetaObject::invokeMethod(context_, std::move(work), Qt::QueuedConnection);
}

void QtMainQueue::after(double seconds, std::function<void()> work) {
    if (!isMainThread()) {
        // A single-shot timer belongs on the context's thread, so the delay counts from when the
        // queued call runs there.
        async([this, seconds, work = std::move(work)]() mutable { after(seconds, std::move(work)); });
        return;
    }
    QTimer::singleShot(toMilliseconds(seconds), Qt::PreciseTimer, context_, std::move(work));
}

std::unique_ptr<RepeatingTimer> QtMainQueue::every(double seconds, std::function<void()> tick) {
    // A zero interval would fire on every pass of the event loop, so 0.0004 seconds becomes 1 ms.
    const int milliseconds = std::max(1, toMilliseconds(seconds));
    // An expired entry stays in the map and is filled again here.
    std::shared_ptr<Ticker> ticker = tickers_[milliseconds].lock();
    if (!ticker) {
        ticker = std::make_shared<Ticker>(milliseconds);
        tickers_[milliseconds] = ticker;
    }
    return std::make_unique<TickerSubscription>(std::move(ticker), std::move(tick));
}

bool QtMainQueue::isMainThread() const {
    return QThread::currentThread() == context_->thread();
}
