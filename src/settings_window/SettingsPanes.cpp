#include "settings_window/SettingsPanes.h"

#include "settings_window/GlassCard.h"
#include "settings_window/KeyboardSettingsSection.h"
#include "settings_window/SettingsSection.h"

QWidget* makePane(const QString& id) {
    // Every section shows its header over an empty card until its pane exists.
    const KeyboardSettingsSection& section = resolveSection(id);
    auto* pane = new SettingsSection(section.systemImage, section.accent, section.title.toUtf8().constData(),
                                     new GlassCard(150, nullptr));
    pane->setObjectName(section.id);
    return pane;
}
