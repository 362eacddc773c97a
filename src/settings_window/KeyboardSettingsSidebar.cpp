#include "settings_window/KeyboardSettingsSidebar.h"

#include "platform/Localized.h"
#include "settings_window/KeyboardSettingsSection.h"
#include "settings_window/KeyboardSidebarRow.h"
#include "settings_window/SettingsBackgrounds.h"
#include "settings_window/SidebarLogoTile.h"
#include "windows/ViewStyle.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

KeyboardSettingsSidebar::KeyboardSettingsSidebar(QWidget* parent) : QWidget(parent) {
    setFixedWidth(240);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 76, 0, 0);
    layout->setSpacing(0);

    layout->addWidget(new SidebarLogoTile(this), 0, Qt::AlignHCenter);
    layout->addSpacing(14);
    auto* name = new QLabel(localized("Tavrin"), this);
    name->setFont(ViewStyle::systemFont(15, QFont::Medium));
    ViewStyle::setTextColor(*name, QColor::fromRgbF(1, 1, 1, 0.92f));
    layout->addWidget(name, 0, Qt::AlignHCenter);
    layout->addSpacing(42);

    auto* list = new QVBoxLayout;
    list->setContentsMargins(12, 0, 12, 0);
    list->setSpacing(8);
    for (const KeyboardSettingsSection& section : keyboardSettingsSections()) {
        auto* row = new KeyboardSidebarRow(section, this);
        connect(row, &KeyboardSidebarRow::clicked, this, [this, id = section.id] { Q_EMIT selectionRequested(id); });
        list->addWidget(row);
        rows_.append(row);
    }
    layout->addLayout(list);
    layout->addStretch(1);
    layout->addSpacing(24);
}

void KeyboardSettingsSidebar::setSelection(const QString& id) {
    for (KeyboardSidebarRow* row : rows_)
        row->setSelected(row->item().id == id);
}

void KeyboardSettingsSidebar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    SettingsBackgrounds::paintSidebar(painter, QRectF(rect()));
}
