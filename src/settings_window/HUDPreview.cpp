/*
 * Draws a reduced live picture of the HUD. Each paint reads the input method and the preferences
 * afresh, so the two signals only have to request a repaint and no cached copy can fall out of
 * step.
 */
#include "settings_window/HUDPreview.h"

#include "indicators/HUDView.h"
#include "input_sources/InputMethodManager.h"
#include "platform/UserDefaults.h"

#include <QPainter>

HUDPreview::HUDPreview(InputMethodManager& inputMethodManager, const UserDefaults& userDefaults,
                       QWidget* parent)
    : QWidget(parent), inputMethodManager_(inputMethodManager), userDefaults_(userDefaults) {
    setFixedSize(190, 78);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&inputMethodManager_, &InputMethodManager::currentInputMethodChanged, this,
            qOverload<>(&QWidget::update));
    connect(&userDefaults_, &UserDefaults::valueChanged, this, qOverload<>(&QWidget::update));
}

void HUDPreview::paintEvent(QPaintEvent*) {
    // The input-method form always, wherever the HUD itself would appear.
    const HUDKind kind = HUDKind::inputMethod(inputMethodManager_.currentInputMethod());
    const HUDAppearance appearance = HUDAppearance::read(HUDPreferences(userDefaults_));
    const QSizeF plate = HUDView::plateSize(kind, appearance);
    QPainter painter(this);
    // Seen from the last transform to the first, the plate's middle goes to the origin, is shrunk,
    // then moves to the widget's middle (95, 39). A 200 × 100 plate thus starts at (33, 8).
    painter.translate(QRectF(rect()).center());
    painter.scale(scale, scale);
    painter.translate(-plate.width() / 2, -plate.height() / 2);
    HUDView::paint(painter, kind, appearance);
}
