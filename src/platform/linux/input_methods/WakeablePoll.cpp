/*
 * Runs `ask_` from one repeating timer, which tick() and keepBusy() switch between the busy and
 * the idle period, and from one-shot looks queued by wake().
 */
#include "platform/linux/input_methods/WakeablePoll.h"

#include <cmath>

namespace {
// 3.0 / 0.25 gives 12 busy ticks.
const int busyTicksPerQuietSpell = int(std::lround(WakeablePoll::quietSpell / WakeablePoll::busyPeriod));
}

WakeablePoll::WakeablePoll(MainQueue& queue, std::function<void()> ask, bool isWakeable)
    : queue_(queue), ask_(std::move(ask)), isWakeable_(isWakeable), busyTicksLeft_(busyTicksPerQuietSpell),
      self_(std::make_shared<WakeablePoll*>(this)) {
    ask_();
    runAt(busyPeriod);
}

void WakeablePoll::wake() {
    ask_();
    keepBusy();
    if (followUpsDue_ > 0) // a burst of input shares one round of follow-up looks
        return;
    followUpsDue_ = int(followUpDelays.size());
    for (const double delay : followUpDelays)
        queue_.after(delay, [self = std::weak_ptr(self_)] {
            if (const auto poll = self.lock()) {
                // Only when all six looks have come can another wake() queue a new round.
                --(*poll)->followUpsDue_;
                (*poll)->ask_();
            }
        });
}

void WakeablePoll::keepBusy() {
    busyTicksLeft_ = busyTicksPerQuietSpell;
    if (isIdle_)
        runAt(busyPeriod);
}

void WakeablePoll::tick() {
    ask_();
    // Counting from 12, the twelfth tick without a keepBusy() reaches 0 and the poll goes idle.
    if (isIdle_ || !isWakeable_ || --busyTicksLeft_ > 0)
        return;
    runAt(idlePeriod);
}

void WakeablePoll::runAt(double period) {
    isIdle_ = period == idlePeriod;
    timer_ = queue_.every(period, [this] { tick(); });
}
