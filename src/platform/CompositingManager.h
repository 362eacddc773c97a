#pragma once

// Whether translucent windows blend with what is behind them.
class CompositingManager {
public:
    virtual ~CompositingManager() = default;
    virtual bool isRunning() const = 0;
};
