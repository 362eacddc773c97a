/*
 * Joins the sidebar and the detail area and keeps them on the same section. Both the initial
 * selection and the sidebar's requests go through setSelection(), which updates the sidebar and
 * swaps the pane when the section differs. The backdrop is painted here, beneath both children.
 */
#include "settings_window/SettingsWindowView.h"

#include "settings_window/KeyboardSettingsDetail.h"
#include "settings_window/KeyboardSettingsSection.h"
#include "settings_window/KeyboardSettingsSidebar.h"
#include "settings_window/SettingsBackgrounds.h"

#include <QHBoxLayout>
#include <QPainter>

SettingsWindowView::SettingsWindowView(const QString& selection, const SettingsPaneContext& context,
                                       QWidget* parent)
    : QWidget(parent), sidebar_(new KeyboardSettingsSidebar(this)),
      detail_(new KeyboardSettingsDetail(context, this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(sidebar_);
    // The stretch of 1 gives the detail area the extra width when the window grows.
    layout->addWidget(detail_, 1);
    connect(sidebar_, &KeyboardSettingsSidebar::selectionRequested, this, &SettingsWindowView::setSelection);
    setSelection(selection);
}

void SettingsWindowView::setSelection(const QString& id) {
    // Keeps the id as requested, even when it resolves to another section.
    selection_ = id;
    sidebar_->setSelection(id);
    const QString sectionID = resolveSection(id).id;
    // Rebuilding here would throw away the state of the pane on screen.
    if (sectionID == shownSectionID_)
        return; // the pane shown already belongs to this section
    shownSectionID_ = sectionID;
    detail_->showPane(sectionID);
}

void SettingsWindowView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    SettingsBackgrounds::paintWindowBackdrop(painter, QRectF(rect()), palette());
}
