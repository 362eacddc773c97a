#include "platform/linux/QtMainQueue.h"

#include <QThread>
#include <QTimer>
#include <cmath>

namespace {
int toMilliseconds(double seconds) {
    return int(std::lround(std::max(0.0, seconds) * 1000.0));
}

class QtRepeatingTimer : public RepeatingTimer {
public:
    QtRepeatingTimer(double seconds, std::function<void()> tick) {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(toMilliseconds(seconds));
        QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
        timer_.start();
    }

private:
    QTimer timer_;
};
} // namespace

QtMainQueue::QtMainQueue(QObject* context) : context_(context) {}

void QtMainQueue::async(std::function<void()> work) {
    QMetaObject::invokeMethod(context_, std::move(work), Qt::QueuedConnection);
}

void QtMainQueue::after(double seconds, std::function<void()> work) {
    if (!isMainThread()) {
        async([this, seconds, work = std::move(work)]() mutable { after(seconds, std::move(work)); });
        return;
    }
    QTimer::singleShot(toMilliseconds(seconds), Qt::PreciseTimer, context_, std::move(work));
}

std::unique_ptr<RepeatingTimer> QtMainQueue::every(double seconds, std::function<void()> tick) {
    return std::make_unique<QtRepeatingTimer>(seconds, std::move(tick));
}

bool QtMainQueue::isMainThread() const {
    return QThread::currentThread() == context_->thread();
}
