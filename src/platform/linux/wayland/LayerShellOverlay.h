#pragma once

#include "platform/CategoryLogger.h"
#include "platform/ScreenOverlay.h"
#include "platform/linux/wayland/WaylandOutputs.h"

#include <QHash>
#include <QObject>
#include <memory>
#include <vector>

class WaylandConnection;
class WaylandShmBuffer;
struct wl_callback;
struct wl_compositor;
struct wl_output;
struct wl_shm;
struct wl_surface;
struct wp_fractional_scale_manager_v1;
struct wp_fractional_scale_v1;
struct wp_viewport;
struct wp_viewporter;
struct zwlr_layer_shell_v1;
struct zwlr_layer_surface_v1;

// The screen overlay of compositors that offer wlr-layer-shell (KWin, sway and the other wlroots
// compositors): a surface on the overlay layer with no keyboard interactivity and an empty input
// region, drawn into shared memory at the output's scale. An integer scale goes through the buffer
// scale; where the compositor offers fractional-scale and viewporter, the buffer is drawn at the
// surface's preferred scale (1.5) and the viewport maps it onto the logical size. The surface is made
// on a show and destroyed on a hide, so a hidden overlay costs the compositor nothing.
class LayerShellOverlay : public QObject, public ScreenOverlay {
    Q_OBJECT
public:
    // Whether the compositor offers what the overlay needs: zwlr_layer_shell_v1, wl_compositor, wl_shm;
    // waits for the compositor's list of globals where it is late.
    static bool isOffered(WaylandConnection& connection);
    // The same on a connection of its own, for the choice made before the application exists.
    static bool isOfferedByCompositor();
    // Null when it is not offered.
    static std::unique_ptr<LayerShellOverlay> create(WaylandConnection& connection);
    ~LayerShellOverlay() override;

    bool show(const QString& screenName, Qt::Edges anchors, int margin, QSize size,
              const Render& render) override;
    void hide() override;

Q_SIGNALS:
    // The compositor has drawn the latest frame onto the screen (its frame callback came).
    void frameShown();

private:
    explicit LayerShellOverlay(WaylandConnection& connection);

    void createSurface(wl_output* output);
    void destroySurface();
    void placeSurface();
    void configure(uint32_t serial);
    void scaleMayHaveChanged();
    double scale() const;
    void draw();
    void release(WaylandShmBuffer* buffer);
    void dropEverything();

    WaylandConnection& connection_;
    WaylandOutputs outputs_;
    CategoryLogger logger_;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    zwlr_layer_shell_v1* layerShell_ = nullptr;
    wp_viewporter* viewporter_ = nullptr;
    wp_fractional_scale_manager_v1* fractionalScaleManager_ = nullptr;

    // The surface while shown.
    wl_surface* surface_ = nullptr;
    zwlr_layer_surface_v1* layerSurface_ = nullptr;
    wp_fractional_scale_v1* fractionalScale_ = nullptr;
    wp_viewport* viewport_ = nullptr;
    wl_output* output_ = nullptr;        // the output asked for; null: the compositor's choice
    wl_output* enteredOutput_ = nullptr; // the output the surface is on, as the compositor tells it
    wl_callback* frameCallback_ = nullptr;
    bool isConfigured_ = false;
    double preferredScale_ = 0;          // the compositor's fractional scale for the surface; 0 until told
    double drawnScale_ = 0;              // the scale of the buffer on screen
    QHash<QString, double> knownScales_; // per screen, so a new surface starts at the right scale

    // What is shown.
    QString screenName_;
    Qt::Edges anchors_;
    int margin_ = 0;
    QSize size_;
    Render render_;

    std::vector<std::unique_ptr<WaylandShmBuffer>> buffers_; // held by the compositor until released
};
