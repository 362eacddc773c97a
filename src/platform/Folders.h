#pragma once

#include <QString>
#include <optional>

// Where Tavrin keeps its files.
class Folders {
public:
    virtual ~Folders() = default;
    // The user's data folder, shared by all applications, that holds Tavrin's "Tavrin" folder; none
    // when it cannot be located.
    virtual std::optional<QString> applicationSupportFolder() const = 0;
    // The data folder of a sandboxed (Flatpak) Tavrin, whose "Tavrin" folder newer files are brought
    // over from; none when there is no such place.
    virtual std::optional<QString> legacyApplicationSupportFolder() const = 0;
};
