/*
 * Builds a section in its constructor: a header line with tile and title, and the content below
 * it. Nothing is kept in members, since the widget tree holds the parts.
 */
#include "settings_window/SettingsSection.h"

#include "platform/Localized.h"
#include "settings_window/IconTile.h"
#include "windows/ViewStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

SettingsSection::SettingsSection(const QString& icon, const QColor& iconColor, const char* title,
                                 QWidget* content, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new IconTile(icon, iconColor, this));
    auto* titleLabel = new QLabel(localized(title), this);
    titleLabel->setObjectName(QStringLiteral("sectionTitle"));
    titleLabel->setFont(ViewStyle::systemFont(17, QFont::DemiBold));
    header->addWidget(titleLabel);
    // Takes up the spare width, so the tile and title stay together at the left.
    header->addStretch(1);
    layout->addLayout(header);
    // Adding the content to the layout makes it a child of this section, which then deletes it.
    layout->addWidget(content);
}
