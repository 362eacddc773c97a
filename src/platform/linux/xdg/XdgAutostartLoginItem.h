#pragma once

#include "platform/LoginItem.h"

// Starting with the session through an XDG autostart entry, <config folder>/autostart/<app id>.desktop:
// the desktop entry Tavrin ships, with Exec naming the program by its absolute path.
class XdgAutostartLoginItem : public LoginItem {
public:
    // `programPath` is what the entry starts; the entry's place is fixed here, from the environment.
    explicit XdgAutostartLoginItem(const QString& programPath);

    // There is an entry and it is neither hidden nor switched off.
    bool isEnabled() const override;
    std::optional<QString> registerItem() override;
    std::optional<QString> unregisterItem() override;

    QString entryPath() const { return entryPath_; }
    // The Exec value that starts `program` with no arguments, quoted and escaped for a desktop entry.
    static QString execValue(const QString& program);

private:
    QString programPath_;
    QString entryPath_;
};
