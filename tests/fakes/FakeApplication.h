/*
 * An application that records what is asked of it and changes nothing real. Tests set the bundle
 * identifier and menu it answers with, then read the policy and counters.
 */
#pragma once

#include "platform/Application.h"

class FakeApplication : public Application {
public:
    std::optional<QString> bundleIdentifier() const override { return bundleId; }
    void setActivationPolicy(ActivationPolicy value) override {
        policy = value;
        /* Counts calls, so setting the same policy twice gives 2. */
        ++policyChanges;
    }
    void activateIgnoringOtherApps() override { ++activations; }
    void terminate() override { ++terminations; }
    MenuModel* mainMenu() override { return menu; }

    std::optional<QString> bundleId = QStringLiteral("app.tavrin.Tavrin");
    std::optional<ActivationPolicy> policy;
    int policyChanges = 0;
    int activations = 0;
    int terminations = 0;
    MenuModel* menu = nullptr;
};
