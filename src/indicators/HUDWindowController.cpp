/*
 * Shows a HUD on the overlay if that accepts it, otherwise in a window of its own, and hides it
 * after the preferred duration. show passes the request to the main thread, where presentHUD reads
 * the preferences afresh, picks the surface and starts the hide timer. The window is created on
 * first need and then reused. Each presentation takes a new generation number, which is how an
 * older timer finds out that it no longer applies.
 */
#include "indicators/HUDWindowController.h"

#include "indicators/HUDGeometry.h"
#include "indicators/HUDView.h"
#include "platform/CompositingManager.h"
#include "platform/MainQueue.h"
#include "platform/ScreenOverlay.h"
#include "platform/UserDefaults.h"
#include "settings/HUDPreferences.h"

#include <QGuiApplication>
#include <QPointer>
#include <QRegion>
#include <QScreen>

HUDWindowController::HUDWindowController(UserDefaults& defaults, MainQueue& queue,
                                         const CompositingManager& compositingManager, QObject* parent)
    : QObject(parent), defaults_(defaults), queue_(queue), compositingManager_(compositingManager) {
    connect(&defaults_, &UserDefaults::valueChanged, this,
            &HUDWindowController::backgroundOpacityMayHaveChanged);
}

HUDWindowController::~HUDWindowController() = default;

void HUDWindowController::show(const HUDKind& kind) {
    if (queue_.isMainThread()) {
        presentHUD(kind);
        return;
    }
    // The closure holds its own copy of kind, since the caller's reference may be gone when it
    // runs, and it does nothing if the controller has been destroyed by then.
    queue_.async([self = QPointer(this), kind] {
        if (self)
            self->presentHUD(kind);
    });
}

void HUDWindowController::presentHUD(const HUDKind& kind) {
    const HUDAppearance appearance = HUDAppearance::read(HUDPreferences(defaults_));
    if (presentOnOverlay(kind, appearance)) {
        if (window_)
            window_->hide(); // shown there while the overlay could not show
        scheduleHide();
        return;
    }
    if (!window_)
        createWindow();
    // Has to come before updateShape, which reads the kind and appearance back from the window.
    window_->setContent(kind, appearance);
    // Has to be read before show(), after which it would be true every time.
    const bool wasVisible = window_->isVisible();
    const QSizeF plate = HUDView::plateSize(kind, appearance);
    // Size and place in one step: a HUD on screen must not show its new size at its old place.
    window_->setGeometry(
        QRect(origin(plate).value_or(window_->pos()), HUDView::windowSize(kind, appearance)));
    updateShape();
    window_->show(); // a newly mapped window is on top already
    if (wasVisible)
        window_->raise();
    scheduleHide();
}

bool HUDWindowController::presentOnOverlay(const HUDKind& kind, const HUDAppearance& appearance) {
    if (!overlay_)
        return false;
    const QScreen* screen = chosenScreen();
    return overlay_->show(screen ? screen->name() : QString(),
                          HUDGeometry::hudAnchors(HUDPreferences(defaults_).position()),
                          int(HUDGeometry::screenMargin), HUDView::windowSize(kind, appearance),
                          [kind, appearance](double devicePixelRatio) {
                              return HUDView::render(kind, appearance, devicePixelRatio);
                          });
}

// A chooser that is unset or returns null gives way to the primary screen. The result is still
// null when there is no screen at all, so callers check it.
QScreen* HUDWindowController::chosenScreen() const {
    QScreen* screen = chooseScreen_ ? chooseScreen_() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

void HUDWindowController::createWindow() {
    // Override-redirect keeps the window manager out: no focus, no frame, no placement of its own. The
    // empty input shape of WindowTransparentForInput lets clicks fall through to the window underneath.
    window_ = std::make_unique<HUDView>();
    window_->setWindowFlags(Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint |
                            Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput |
                            Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
    window_->setAttribute(Qt::WA_TranslucentBackground);
    window_->setWindowTitle(QStringLiteral("Tavrin HUD"));
}

// Empty when there is no screen; presentHUD then leaves the window where it is.
std::optional<QPoint> HUDWindowController::origin(const QSizeF& plate) const {
    const QScreen* screen = chosenScreen();
    if (!screen)
        return std::nullopt;
    return HUDGeometry::hudOrigin(HUDPreferences(defaults_).position(), QRectF(screen->availableGeometry()),
                                  plate)
        .toPoint();
}

void HUDWindowController::updateShape() {
    // Without a compositor the transparent corners would show black: cut them off.
    if (compositingManager_.isRunning()) {
        // A mask left from an earlier show would go on clipping the window, even at a new size.
        window_->clearMask();
        return;
    }
    const HUDAppearance& appearance = window_->appearance();
    const QPainterPath outline =
        HUDView::plateOutline(HUDView::plateSize(window_->kind(), appearance), appearance.scale);
    // The mask has whole-pixel edges, so the corners are stepped rather than smooth.
    window_->setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void HUDWindowController::scheduleHide() {
    // With a duration of 2, shows at 0 and 1 start timers for 2 and 3. The first finds the
    // generation has moved on and does nothing, so the HUD stays until 3.
    const std::uint64_t generation = ++showGeneration_;
    queue_.after(HUDPreferences(defaults_).duration(), [self = QPointer(this), generation] {
        if (!self || generation != self->showGeneration_)
            return;
        if (self->overlay_)
            self->overlay_->hide();
        if (self->window_)
            self->window_->hide();
    });
}

// Runs for every changed key and acts on just this one. A hidden window needs no update, because
// the next show reads the preferences again.
void HUDWindowController::backgroundOpacityMayHaveChanged(const QString& key) {
    if (key == HUDPreferences::backgroundOpacityKey && window_ && window_->isVisible())
        window_->setBackgroundOpacity(HUDPreferences(defaults_).backgroundOpacity());
}
