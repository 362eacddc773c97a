/*
 * Holds the fixed table of settings sections and finds entries in it by id. The order of the table
 * matters twice: the sidebar lists its rows in it, and the first entry serves as the default.
 */
#include "settings_window/KeyboardSettingsSection.h"

#include "platform/Localized.h"

#include <QHashFunctions>

// The title is stored untranslated and looked up on each call. The UTF-8 bytes are a temporary
// that lives only until the end of this statement.
QString KeyboardSettingsSection::localizedTitle() const {
    return localized(title.toUtf8().constData());
}

// Covers the four fields that the defaulted operator== compares. Hashing anything that operator==
// ignores would let equal sections get different hashes and break lookups.
size_t qHash(const KeyboardSettingsSection& section, size_t seed) {
    return qHashMulti(seed, section.id, section.title, section.systemImage, section.accent.rgba64());
}

// Built on the first call and kept until the program ends, so references to its entries stay
// valid. The ids must match the strings that makePane compares.
const QList<KeyboardSettingsSection>& keyboardSettingsSections() {
    static const QList<KeyboardSettingsSection> sections{
        {QStringLiteral("general"), QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "通用")),
         QStringLiteral("slider.horizontal.3"), QColor::fromRgbF(0.08f, 0.44f, 0.95f)},
        {QStringLiteral("hint"), QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "提示")),
         QStringLiteral("keyboard.fill"), QColor::fromRgbF(0.18f, 0.78f, 0.30f)},
        {QStringLiteral("apps"), QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "自定义")),
         QStringLiteral("list.bullet.rectangle.fill"), QColor::fromRgbF(0.00f, 0.66f, 0.70f)},
        {QStringLiteral("status"), QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "状态")),
         QStringLiteral("capslock.fill"), QColor::fromRgbF(1.00f, 0.55f, 0.08f)},
        {QStringLiteral("about"), QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "关于")),
         QStringLiteral("info.circle.fill"), QColor::fromRgbF(0.50f, 0.36f, 0.92f)},
    };
    return sections;
}

// Relies on the table not being empty and on "general" staying first.
const KeyboardSettingsSection& generalSection() {
    return keyboardSettingsSections().front();
}

// The comparison is exact and case-sensitive: "apps" finds its section, "Apps" gives the general
// one.
const KeyboardSettingsSection& resolveSection(const QString& id) {
    for (const KeyboardSettingsSection& section : keyboardSettingsSections()) {
        if (section.id == id)
            return section;
    }
    return generalSection();
}
