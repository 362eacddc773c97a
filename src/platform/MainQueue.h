#pragma once

#include <functional>
#include <memory>

// The main run loop as the logic sees it: every delayed or repeating piece of work goes through here,
// so tests can run it on virtual time.
class RepeatingTimer {
public:
    virtual ~RepeatingTimer() = default; // destroying the handle stops the timer
};

class MainQueue {
public:
    virtual ~MainQueue() = default;

    // Runs `work` on the main thread on a later turn of the loop. Safe to call from any thread.
    virtual void async(std::function<void()> work) = 0;
    // Runs `work` on the main thread once `seconds` have passed.
    virtual void after(double seconds, std::function<void()> work) = 0;
    // Calls `tick` every `seconds` until the returned handle is destroyed; also fires while a menu is open.
    // Timers of one period may tick together, so the first tick can come sooner than `seconds`.
    [[nodiscard]] virtual std::unique_ptr<RepeatingTimer> every(double seconds,
                                                                std::function<void()> tick) = 0;
    virtual bool isMainThread() const = 0;
};
