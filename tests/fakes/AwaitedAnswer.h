#pragma once

#include "platform/TextInputSources.h"

#include <QTest>
#include <functional>
#include <memory>
#include <optional>

// Asks with `ask` and runs the event loop until the answer comes, at most `timeoutMs`. None when no
// answer came in time, or when it came inside the asking call: answers must come on a later turn.
template <typename Answer>
std::optional<Answer> awaitAnswer(const std::function<void(std::function<void(Answer)>)>& ask,
                                  int timeoutMs = 5000) {
    struct State {
        std::optional<Answer> answer;
        bool isAsking = true;
        bool cameAtOnce = false;
    };
    const auto state = std::make_shared<State>(); // outlives a late answer
    ask([state](Answer answer) {
        state->cameAtOnce = state->isAsking;
        state->answer.emplace(std::move(answer)); // not =, which leaves an empty optional answer empty
    });
    state->isAsking = false;
    if (state->cameAtOnce)
        return std::nullopt;
    return QTest::qWaitFor([&] { return state->answer.has_value(); }, timeoutMs) ? state->answer
                                                                                 : std::nullopt;
}

// The status select() answers with.
inline std::optional<int> awaitSelect(TextInputSources& sources, const InputSourceInfo& source,
                                      int timeoutMs = 5000) {
    return awaitAnswer<int>([&](std::function<void(int)> done) { sources.select(source, std::move(done)); },
                            timeoutMs);
}

// Whether select() answered, and with a refusal.
inline bool isRefused(const std::optional<int>& status) {
    return status && *status != 0;
}

// What readCurrentSource() answers with.
inline std::optional<std::optional<InputSourceInfo>> awaitReadCurrent(TextInputSources& sources,
                                                                      int timeoutMs = 5000) {
    return awaitAnswer<std::optional<InputSourceInfo>>(
        [&](std::function<void(std::optional<InputSourceInfo>)> done) {
            sources.readCurrentSource(std::move(done));
        },
        timeoutMs);
}
