#pragma once

#include "indicators/HUDAppearance.h"
#include "indicators/HUDPresenter.h"

#include <QObject>
#include <QPoint>
#include <QSizeF>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CompositingManager;
class HUDView;
class MainQueue;
class QScreen;
class ScreenOverlay;
class UserDefaults;

// Puts the HUD on screen: on the compositor's overlay where the session has one, else in one
// frameless, translucent, click-through window that never takes focus, made on the first show and
// reused. Every show re-reads the preferences, resizes and places the HUD again and restarts the hide
// delay; the latest request wins.
class HUDWindowController : public QObject, public HUDPresenter {
    Q_OBJECT
public:
    HUDWindowController(UserDefaults& defaults, MainQueue& queue,
                        const CompositingManager& compositingManager, QObject* parent = nullptr);
    ~HUDWindowController() override;

    void show(const HUDKind& kind) override;

    // The HUD window; null until the first show.
    HUDView* window() const { return window_.get(); }
    // Which screen each show goes on; the primary screen when unset or when it gives none.
    void setScreenChooser(std::function<QScreen*()> chooser) { chooseScreen_ = std::move(chooser); }
    // Shows go to `overlay` from now on; the window is used only when it cannot show.
    void setOverlay(ScreenOverlay* overlay) { overlay_ = overlay; }

private:
    void presentHUD(const HUDKind& kind);
    bool presentOnOverlay(const HUDKind& kind, const HUDAppearance& appearance);
    QScreen* chosenScreen() const;
    void createWindow();
    // Where a plate of this size goes on the chosen screen; none without a screen (the HUD then keeps
    // its place).
    std::optional<QPoint> origin(const QSizeF& plate) const;
    void updateShape();
    void scheduleHide();
    void backgroundOpacityMayHaveChanged(const QString& key);

    UserDefaults& defaults_;
    MainQueue& queue_;
    const CompositingManager& compositingManager_;
    std::unique_ptr<HUDView> window_;
    std::function<QScreen*()> chooseScreen_;
    ScreenOverlay* overlay_ = nullptr;
    // A hide only acts when no show came after the one that scheduled it.
    std::uint64_t showGeneration_ = 0;
};
