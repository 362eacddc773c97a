/*
 * Lets a test play a shell extension by hand: setState() stores the state and failure text, then
 * announces them.
 */
#pragma once

#include "platform/ShellExtension.h"

class FakeShellExtension : public ShellExtension {
    Q_OBJECT
public:
    explicit FakeShellExtension(State state = State::active) : state_(state) {}

    State state() const override { return state_; }
    QString uuid() const override { return QStringLiteral("tavrin@tavrin.app"); }
    QString failure() const override { return failure_; }

    void setState(State state, const QString& failure = {}) {
        state_ = state;
        failure_ = failure;
        /* Emitted last, and even for an unchanged state. */
        Q_EMIT stateChanged();
    }

private:
    State state_;
    QString failure_;
};
