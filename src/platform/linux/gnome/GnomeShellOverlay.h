#pragma once

#include "platform/CategoryLogger.h"
#include "platform/ScreenOverlay.h"

#include <QList>
#include <QObject>
#include <cstdint>

class GnomeShellExtension;
class QDBusMessage;

// The screen overlay of GNOME Shell: Tavrin's extension shows the HUD's image in an actor above every
// window (ShowHud), since mutter enlarges Xwayland's windows on a HiDPI monitor and blurs them. The image
// is drawn at the scale of the monitor the focused window is on (the primary one while nothing has the
// focus), as the extension told it (GetMonitorScales); each ShowHud's reply tells the monitor's scale
// anew, and a different one brings a new drawing. Until the extension has told the scales, and with an
// extension from before the HUD was shown by it (Wayland loads a new one at the next login), show()
// refuses, so the HUD is an X window.
class GnomeShellOverlay : public QObject, public ScreenOverlay {
    Q_OBJECT
public:
    // Beyond any monitor's scale in GNOME's settings; a bad reply cannot make Tavrin draw a huge image.
    static constexpr double maxScale = 4;

    // Whether Tavrin's extension shows the HUD now (it answers GetMonitorScales): asked on a session
    // bus connection of its own, for the choice made before the application exists.
    static bool isOffered();

    explicit GnomeShellOverlay(GnomeShellExtension& shell, QObject* parent = nullptr);

    // `screenName` is a Qt screen of Xwayland, which tells nothing of the Shell's monitors: the
    // monitor is the focused window's.
    bool show(const QString& screenName, Qt::Edges anchors, int margin, QSize size,
              const Render& render) override;
    void hide() override;

Q_SIGNALS:
    // The Shell has taken the latest image (ShowHud answered).
    void frameShown();

private:
    void availabilityChanged();
    void takeScales(const QDBusMessage& reply);
    double scaleOf(int monitor) const;
    void send();
    void shown(const QDBusMessage& reply, std::uint64_t generation, double drawnScale);

    GnomeShellExtension& shell_;
    CategoryLogger logger_;
    // The extension told its monitors' scales: it shows the HUD.
    bool isOffered_ = false;
    QList<double> scales_; // by the Shell's monitor index
    int primaryMonitor_ = -1;

    // What is shown; every show and hide makes a new generation, so a late reply of an older one is
    // not acted on.
    bool isShown_ = false;
    std::uint64_t generation_ = 0;
    int monitor_ = -1;
    Qt::Edges anchors_;
    int margin_ = 0;
    QSize size_;
    Render render_;
};
