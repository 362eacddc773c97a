#pragma once

#include <QString>
#include <optional>

// An input method as handed out and remembered: its display name and, when known, the system's id.
struct SavedInputMethod {
    QString name;
    std::optional<QString> sourceID;

    // Names compare under canonical equivalence, ids exactly; absent equals absent only.
    bool operator==(const SavedInputMethod& other) const;

    // "name [id]", or "name [no-id]".
    QString logDescription() const;
};
