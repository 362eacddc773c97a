#pragma once

#include "platform/ShellExtension.h"

class FakeShellExtension : public ShellExtension {
    Q_OBJECT
public:
    explicit FakeShellExtension(State state = State::active) : state_(state) {}

    State state() const override { return state_; }
    QString uuid() const override { return QStringLiteral("tavrin@tavrin.app"); }

    void setState(State state) {
        state_ = state;
        Q_EMIT stateChanged();
    }

private:
    State state_;
};
