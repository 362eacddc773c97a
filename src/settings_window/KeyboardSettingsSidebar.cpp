/*
 * Lays out the logo, the name and one clickable row per section over a painted background. A click
 * only emits selectionRequested with the section's id; the highlight moves when setSelection is
 * called, so whoever handles the signal has to call it.
 */
#include "settings_window/KeyboardSettingsSidebar.h"

#include "platform/Localized.h"
#include "settings_window/KeyboardSettingsSection.h"
#include "settings_window/KeyboardSidebarRow.h"
#include "settings_window/SettingsBackgrounds.h"
#include "windows/Logo.h"
#include "windows/ViewStyle.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
// The white 66 × 66 tile with the logo on it, casting a soft shadow.
class LogoTile : public QWidget {
public:
    explicit LogoTile(QWidget* parent) : QWidget(parent) {
        setFixedSize(66, 66);
        ViewStyle::castShadow(*this, 0.18f, 28, 8);
    }

protected:
    // Fills a rounded tile and centres the logo on it: (66 - 48) / 2 leaves 9 on each side. The
    // device pixel ratio is passed along so that the pixmap can suit the screen's scale.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(rect()), 16, 16);
        painter.fillPath(tile, Qt::white);
        constexpr int logoSize = 48;
        painter.drawPixmap(QPointF((width() - logoSize) / 2.0, (height() - logoSize) / 2.0),
                           Logo::pixmap(logoSize, devicePixelRatioF()));
    }
};
} // namespace

KeyboardSettingsSidebar::KeyboardSettingsSidebar(QWidget* parent) : QWidget(parent) {
    setFixedWidth(240);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 76, 0, 0);
    layout->setSpacing(0);

    layout->addWidget(new LogoTile(this), 0, Qt::AlignHCenter);
    layout->addSpacing(14);
    auto* name = new QLabel(localized(QT_TRANSLATE_NOOP("Tavrin", "Tavrin")), this);
    name->setFont(ViewStyle::systemFont(15, QFont::Medium));
    ViewStyle::setTextColor(*name, QColor::fromRgbF(1, 1, 1, 0.92f));
    layout->addWidget(name, 0, Qt::AlignHCenter);
    layout->addSpacing(42);

    auto* list = new QVBoxLayout;
    list->setContentsMargins(12, 0, 12, 0);
    list->setSpacing(8);
    // Rows follow the order of the table, and rows_ keeps that order. The layout and the parent
    // own the rows; the list only points to them.
    for (const KeyboardSettingsSection& section : keyboardSettingsSections()) {
        auto* row = new KeyboardSidebarRow(section, this);
        // The id is copied into the lambda, so the handler does not depend on the loop's
        // reference.
        connect(row, &KeyboardSidebarRow::clicked, this,
                [this, id = section.id] { Q_EMIT selectionRequested(id); });
        list->addWidget(row);
        rows_.append(row);
    }
    layout->addLayout(list);
    // The stretch takes the spare height and keeps the rows at the top; the fixed 24 after it
    // remains as the bottom gap even when no height is spare.
    layout->addStretch(1);
    layout->addSpacing(24);
}

// Visits every row, so the former selection is cleared in the same pass. Rows whose state stays
// the same return early: going from "general" to "hint" repaints two rows.
void KeyboardSettingsSidebar::setSelection(const QString& id) {
    for (KeyboardSidebarRow* row : rows_)
        row->setSelected(row->item().id == id);
}

void KeyboardSettingsSidebar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    SettingsBackgrounds::paintSidebar(painter, QRectF(rect()));
}
