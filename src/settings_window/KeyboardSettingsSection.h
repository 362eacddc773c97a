#pragma once

#include <QColor>
#include <QList>
#include <QString>

// One section of the settings window's sidebar.
struct KeyboardSettingsSection {
    QString id;          // stable; also the value the selection holds
    QString title;       // localization key
    QString systemImage; // symbol name of the row's icon
    QColor accent;       // colour of the row's icon tile

    QString localizedTitle() const;
    bool operator==(const KeyboardSettingsSection&) const = default;
};

size_t qHash(const KeyboardSettingsSection& section, size_t seed = 0);

// The five sections, in sidebar order.
const QList<KeyboardSettingsSection>& keyboardSettingsSections();
// The default section, and the fallback for a selection that matches no id.
const KeyboardSettingsSection& generalSection();
// The section whose id is `id`, else generalSection().
const KeyboardSettingsSection& resolveSection(const QString& id);
