#pragma once

#include <QString>
#include <optional>

// Where Tavrin keeps its files, and who it is.
class Folders {
public:
    virtual ~Folders() = default;
    // The user's per-application data folder (the parent of "Tavrin"); none when it cannot be located.
    virtual std::optional<QString> applicationSupportFolder() const = 0;
    // The folder an older, sandboxed build kept "Tavrin" in; none when there is no such place.
    virtual std::optional<QString> legacyApplicationSupportFolder() const = 0;
};
