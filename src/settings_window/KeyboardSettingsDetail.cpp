/*
 * Shows one settings pane at a time inside a scroll area. The constructor builds a fixed frame of
 * margins and stretches around an empty host widget; showPane then swaps the host's only child, so
 * pane() is null until its first call. The section id is resolved against the section table, which
 * decides both the pane's class and its object name.
 */
#include "settings_window/KeyboardSettingsDetail.h"

#include "settings_window/AppRulesPane.h"
#include "settings_window/KeyboardAboutPane.h"
#include "settings_window/KeyboardGeneralPane.h"
#include "settings_window/KeyboardHintPane.h"
#include "settings_window/KeyboardSettingsSection.h"
#include "settings_window/KeyboardStatusPane.h"
#include "settings_window/SettingsBackgrounds.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// Resolving first means that an unknown id such as "foo" becomes "general", reaches the last
// branch and names the pane "general", not "foo". The last branch also catches a section that is
// in the table but has no branch here; such a pane would be a general one bearing that section's
// id.
QWidget* makePane(const QString& id, const SettingsPaneContext& context) {
    const QString sectionID = resolveSection(id).id;
    QWidget* pane = nullptr;
    if (sectionID == QLatin1String("hint"))
        pane = new KeyboardHintPane(context);
    else if (sectionID == QLatin1String("apps"))
        pane = new AppRulesPane(context);
    else if (sectionID == QLatin1String("status"))
        pane = new KeyboardStatusPane(context);
    else if (sectionID == QLatin1String("about"))
        pane = new KeyboardAboutPane;
    else
        pane = new KeyboardGeneralPane(context);
    pane->setObjectName(sectionID);
    return pane;
}
} // namespace

KeyboardSettingsDetail::KeyboardSettingsDetail(const SettingsPaneContext& context, QWidget* parent)
    : QScrollArea(parent), context_(context), paneHost_(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the content follow the viewport's size, which the width limit and the stretches below
    // depend on.
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false); // paintEvent draws the background

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(42, 70, 42, 62);
    column->setSpacing(0);
    auto* line = new QHBoxLayout;
    line->setSpacing(0);
    // With a viewport 1000 wide, the margins leave 916: the host takes 780 and the trailing
    // stretch 136. At 600 wide, the host gets all of the remaining 516.
    paneHost_->setMaximumWidth(780);
    paneHost_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* paneLayout = new QVBoxLayout(paneHost_);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->setSpacing(42);
    line->addWidget(paneHost_, 1);
    line->addStretch(0); // takes the width beyond 780, keeping the pane at the leading edge
    column->addLayout(line);
    // Takes the spare height, so that a short pane stays at the top.
    column->addStretch(1);
    setWidget(content);
    content->setAutoFillBackground(false); // setWidget turned it on
}

void KeyboardSettingsDetail::showPane(const QString& id) {
    // The old pane is destroyed at once, which also removes it from the layout, so pointers
    // obtained from pane() dangle afterwards and the call must not come from code running inside
    // that pane. On the first call the pointer is null and delete does nothing. Asking for the
    // current section again still rebuilds it.
    delete pane_;
    pane_ = makePane(id, context_);
    paneHost_->layout()->addWidget(pane_);
}

void KeyboardSettingsDetail::paintEvent(QPaintEvent*) {
    // A scroll area's paint events are for its viewport, so the painter has to be opened on that
    // and not on the widget itself.
    QPainter painter(viewport());
    SettingsBackgrounds::paintDetail(painter, QRectF(viewport()->rect()), palette());
}
