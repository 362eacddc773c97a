#pragma once

#include "platform/MainQueue.h"

#include <array>
#include <functional>
#include <memory>

// Asks a question that has no change notice (fcitx5's current input method) often only while an answer
// may change. wake() — a key or button was released, an application came to the front — asks at once
// and a few times more within a tenth of a second, for a switch the framework makes only after Tavrin
// hears of the input (an input method's hot key reaches fcitx5 through the window); then the poll runs at its
// busy period until a quiet spell has passed, and falls to a slow look that still catches a switch no input
// caused (a script's). Without anything to wake it, it stays busy.
class WakeablePoll {
public:
    static constexpr double busyPeriod = 0.25;
    // After a wake, by how long the follow-up looks come.
    static constexpr std::array<double, 6> followUpDelays{0.01, 0.02, 0.035, 0.05, 0.075, 0.1};
    static constexpr double quietSpell = 3.0;
    static constexpr double idlePeriod = 2.0;

    // Asks at once. `isWakeable`: whether wake() will be called on input; else the poll never idles.
    WakeablePoll(MainQueue& queue, std::function<void()> ask, bool isWakeable);

    void wake();
    // An answer changed: the user is at work, so stay busy for another quiet spell.
    void keepBusy();
    bool isIdle() const { return isIdle_; }

private:
    void tick();
    void runAt(double period);

    MainQueue& queue_;
    std::function<void()> ask_;
    bool isWakeable_;
    bool isIdle_ = false;
    int followUpsDue_ = 0;
    int busyTicksLeft_ = 0;
    std::unique_ptr<RepeatingTimer> timer_;
    std::shared_ptr<WakeablePoll*> self_; // one-shot work runs only while the poll lives
};
