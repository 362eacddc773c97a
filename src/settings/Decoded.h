#pragma once

#include <QString>
#include <optional>

// What decoding a file gave: the value, or why the file was rejected.
template <typename Value> struct Decoded {
    std::optional<Value> value;
    QString error; // set when there is no value

    static Decoded failure(const QString& description) { return {std::nullopt, description}; }
};
