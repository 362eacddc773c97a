/*
 * Gives tests their own data folders, removed with the object. Only the root is created; the two
 * paths inside it don't exist until something makes them.
 */
#pragma once

#include "platform/Folders.h"

#include <QTemporaryDir>

// Folders inside a fresh temporary directory: <tmp>/data and <tmp>/legacy.
class FakeFolders : public Folders {
public:
    std::optional<QString> applicationSupportFolder() const override { return dataFolder; }
    std::optional<QString> legacyApplicationSupportFolder() const override { return legacyFolder; }

    QTemporaryDir root;
    // Built from root, which must stay declared above.
    std::optional<QString> dataFolder = root.filePath(QStringLiteral("data"));
    std::optional<QString> legacyFolder = root.filePath(QStringLiteral("legacy"));
};
