#pragma once

#include "platform/Folders.h"

// The XDG base directories. A variable that is unset, empty or relative is ignored, as the convention asks.
class XdgFolders : public Folders {
public:
    // $XDG_DATA_HOME, else ~/.local/share
    std::optional<QString> applicationSupportFolder() const override;
    // Flatpak's data folder for Tavrin: ~/.var/app/<app id>/data
    std::optional<QString> legacyApplicationSupportFolder() const override;

    // $XDG_CONFIG_HOME, else ~/.config
    static QString configFolder();
};
