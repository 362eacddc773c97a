#pragma once

#include <functional>

// A two-way connection between a control and a value stored elsewhere (the settings, the user
// defaults). The control reads through `get` and writes through `set`.
template <typename T>
struct ValueBinding {
    std::function<T()> get;
    std::function<void(const T&)> set;
};
