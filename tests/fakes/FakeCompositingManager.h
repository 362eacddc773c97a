/*
 * A compositing manager whose running state the test sets directly.
 */
#pragma once

#include "platform/CompositingManager.h"

class FakeCompositingManager : public CompositingManager {
public:
    bool isRunning() const override { return running; }
    bool running = true;
};
