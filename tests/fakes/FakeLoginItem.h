#pragma once

#include "platform/LoginItem.h"

// A login item whose answers the test sets. With `refuse`, register and unregister fail and the
// state stays as it was.
class FakeLoginItem : public LoginItem {
public:
    bool isEnabled() const override { return enabled; }
    std::optional<QString> registerItem() override { return change(true); }
    std::optional<QString> unregisterItem() override { return change(false); }

    bool enabled = false;
    bool refuse = false;
    int registerCalls = 0;
    int unregisterCalls = 0;

private:
    std::optional<QString> change(bool on) {
        ++(on ? registerCalls : unregisterCalls);
        if (refuse)
            return QStringLiteral("Operation not permitted");
        enabled = on;
        return std::nullopt;
    }
};
