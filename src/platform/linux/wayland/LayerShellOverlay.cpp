/*
 * Draws an image into a click-through surface on the compositor's overlay layer. `show()` stores
 * what is wanted and creates the surface if there is none; nothing is drawn until the compositor's
 * first `configure()`. From then on `draw()` has the image rendered at the current `scale()`,
 * copies it into shared memory and commits it, and it runs again when a new `show()` or a changed
 * scale asks for it. The scale comes from the fractional-scale protocol where a viewport exists,
 * else from the output. `destroySurface()` undoes one surface, `dropEverything()` the bound
 * globals too.
 */
#include "platform/linux/wayland/LayerShellOverlay.h"

#include "platform/LogCategories.h"
#include "platform/linux/wayland/WaylandConnection.h"
#include "platform/linux/wayland/WaylandShmBuffer.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fractional-scale-v1-client-protocol.h>
#include <viewporter-client-protocol.h>
#include <wayland-client.h>
// The generated header names a parameter `namespace`, a C++ keyword; last, so no other header sees this.
#define namespace layerNamespace
#include <wlr-layer-shell-unstable-v1-client-protocol.h>
#undef namespace

namespace {
// damage_buffer came with wl_compositor 4; later versions add nothing the overlay uses.
constexpr uint32_t compositorVersion = 4;
constexpr uint32_t layerShellVersion = 4;
// The fractional-scale protocol's fixed denominator.
constexpr double fractionalScaleDenominator = 120;

// Top and right give 1 | 8 = 9. No edge gives 0, for which the compositor centres the surface.
uint32_t layerAnchors(Qt::Edges edges) {
    uint32_t anchors = 0;
    if (edges & Qt::TopEdge)
        anchors |= ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP;
    if (edges & Qt::BottomEdge)
        anchors |= ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM;
    if (edges & Qt::LeftEdge)
        anchors |= ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT;
    if (edges & Qt::RightEdge)
        anchors |= ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;
    return anchors;
}
} // namespace

// The globals are known only after the wait, so it has to come first. Fractional scale and
// viewporter are not asked for, as the overlay also works without them.
bool LayerShellOverlay::isOffered(WaylandConnection& connection) {
    return connection.awaitGlobals() &&
           connection.global(QLatin1String(zwlr_layer_shell_v1_interface.name)) &&
           connection.global(QLatin1String(wl_compositor_interface.name)) &&
           connection.global(QLatin1String(wl_shm_interface.name));
}

// Asks over a connection of its own that ends with this call, so the question can be put before
// any overlay exists.
bool LayerShellOverlay::isOfferedByCompositor() {
    WaylandConnection connection;
    return isOffered(connection);
}

// Gives null where a needed global is missing, so the constructor can bind the three without
// asking again.
std::unique_ptr<LayerShellOverlay> LayerShellOverlay::create(WaylandConnection& connection) {
    if (!isOffered(connection))
        return nullptr;
    return std::unique_ptr<LayerShellOverlay>(new LayerShellOverlay(connection));
}

LayerShellOverlay::LayerShellOverlay(WaylandConnection& connection)
    : connection_(connection), outputs_(&connection), logger_(tavrinHud()) {
    compositor_ = connection_.bind<wl_compositor>(&wl_compositor_interface, compositorVersion);
    shm_ = connection_.bind<wl_shm>(&wl_shm_interface, 1);
    layerShell_ = connection_.bind<zwlr_layer_shell_v1>(&zwlr_layer_shell_v1_interface, layerShellVersion);
    // A fractional scale is only of use with a viewport to map the larger buffer onto the surface.
    if (connection_.global(QLatin1String(wp_viewporter_interface.name))) {
        fractionalScaleManager_ =
            connection_.bind<wp_fractional_scale_manager_v1>(&wp_fractional_scale_manager_v1_interface, 1);
        if (fractionalScaleManager_)
            viewporter_ = connection_.bind<wp_viewporter>(&wp_viewporter_interface, 1);
    }
    // The proxies die with the connection; only their destruction is left to do.
    connect(&connection_, &WaylandConnection::disconnected, this, &LayerShellOverlay::dropEverything);
    // A second round trip at start-up: the outputs' names and scales, before the first show needs them.
    connection_.roundTripWithin(WaylandConnection::initialRoundTripMilliseconds);
}

LayerShellOverlay::~LayerShellOverlay() {
    dropEverything();
}

// False means that nothing can be shown: the connection is gone, the globals were dropped or the
// size is empty. True may still mean that drawing waits for the compositor.
bool LayerShellOverlay::show(const QString& screenName, Qt::Edges anchors, int margin, QSize size,
                             const Render& render) {
    if (!connection_.isConnected() || !layerShell_ || size.isEmpty())
        return false;
    wl_output* output = outputs_.outputNamed(screenName);
    // Compared with the output asked for, not the one entered, so repeating a `show()` for the
    // same screen keeps its surface even if the compositor put it elsewhere.
    if (layerSurface_ && output != output_)
        destroySurface(); // a layer surface stays on the output it was made for
    // Stored before a surface is created, because `placeSurface()` and `scale()` read these
    // members, and so do later redraws that no `show()` starts.
    screenName_ = screenName;
    anchors_ = anchors;
    margin_ = margin;
    size_ = size;
    render_ = render;
    if (!layerSurface_) {
        createSurface(output);
        return true; // drawn once the compositor has configured the surface
    }
    // The new size and place wait for the next commit, which `draw()` makes. Before the first
    // configure there is nothing to draw, and that configure will use the members just set.
    placeSurface();
    if (isConfigured_)
        draw();
    return true;
}

void LayerShellOverlay::hide() {
    if (!layerSurface_)
        return;
    destroySurface();
    logger_.log(LogLevel::debug, QStringLiteral("Overlay hidden"));
}

void LayerShellOverlay::createSurface(wl_output* output) {
    output_ = output;
    // Taken as entered until the compositor says otherwise, so that `scale()` has an output to go
    // by for the first drawing. It is null when the compositor is to choose.
    enteredOutput_ = output;
    isConfigured_ = false;
    // 0 stands for not told yet, and in `drawnScale_` for nothing drawn, which no real scale
    // equals.
    preferredScale_ = 0;
    drawnScale_ = 0;
    surface_ = wl_compositor_create_surface(compositor_);
    // Filled in member by member: wayland 1.22 added events (preferred scale and transform) that a
    // surface of wl_compositor 4 is never sent, and older headers do not have their members.
    static const wl_surface_listener surfaceListener = [] {
        wl_surface_listener listener{};
        listener.enter = [](void* data, wl_surface*, wl_output* entered) {
            auto* self = static_cast<LayerShellOverlay*>(data);
            if (!self->outputs_.contains(entered))
                return; // another binding of an output, told about as well
            self->enteredOutput_ = entered;
            // With a viewport the preferred scale is what gets remembered for the screen; the
            // output's scale would overwrite it.
            if (!self->viewport_)
                self->knownScales_.insert(self->screenName_, self->outputs_.scaleOf(entered));
            self->scaleMayHaveChanged();
        };
        // Has nothing to do but must be there: libwayland aborts when an event arrives for which
        // the listener has no function.
        listener.leave = [](void*, wl_surface*, wl_output*) {};
        return listener;
    }();
    wl_surface_add_listener(surface_, &surfaceListener, this);
    // Clicks go through to the window underneath.
    wl_region* nothing = wl_compositor_create_region(compositor_);
    wl_surface_set_input_region(surface_, nothing);
    // The surface has taken a copy of the region, so it can go at once.
    wl_region_destroy(nothing);

    if (fractionalScaleManager_ && viewporter_) {
        fractionalScale_ =
            wp_fractional_scale_manager_v1_get_fractional_scale(fractionalScaleManager_, surface_);
        // The listener is static because libwayland keeps only the pointer to it; the overlay
        // itself travels as `data`.
        static const wp_fractional_scale_v1_listener scaleListener = {
            .preferred_scale =
                [](void* data, wp_fractional_scale_v1*, uint32_t scale) {
                    auto* self = static_cast<LayerShellOverlay*>(data);
                    // The protocol sends whole 120ths: 180 becomes 1.5 and 120 becomes 1.
                    self->preferredScale_ = scale / fractionalScaleDenominator;
                    self->knownScales_.insert(self->screenName_, self->preferredScale_);
                    self->scaleMayHaveChanged();
                },
        };
        wp_fractional_scale_v1_add_listener(fractionalScale_, &scaleListener, this);
        viewport_ = wp_viewporter_get_viewport(viewporter_, surface_);
    }

    layerSurface_ = zwlr_layer_shell_v1_get_layer_surface(layerShell_, surface_, output,
                                                          ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "tavrin-hud");
    static const zwlr_layer_surface_v1_listener layerListener = {
        .configure = [](void* data, zwlr_layer_surface_v1*, uint32_t serial, uint32_t,
                        uint32_t) { static_cast<LayerShellOverlay*>(data)->configure(serial); },
        .closed =
            [](void* data, zwlr_layer_surface_v1*) {
                // The output went away, or the compositor wants the layer gone: the next show makes
                // a new surface.
                auto* self = static_cast<LayerShellOverlay*>(data);
                self->destroySurface();
                self->logger_.log(LogLevel::debug, QStringLiteral("Overlay closed by the compositor"));
            },
    };
    zwlr_layer_surface_v1_add_listener(layerSurface_, &layerListener, this);
    zwlr_layer_surface_v1_set_keyboard_interactivity(layerSurface_,
                                                     ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    // Zero: kept clear of panels' exclusive zones, as a window's available area is.
    zwlr_layer_surface_v1_set_exclusive_zone(layerSurface_, 0);
    // This first commit carries no buffer, and must not: the layer-shell protocol wants the
    // surface configured before one is attached. It is what makes the compositor send the
    // configure event.
    placeSurface();
    wl_surface_commit(surface_);
    connection_.flush();
}

// These requests only collect state on the compositor's side; they take effect with the next
// `wl_surface_commit()`, which the caller has to see to.
void LayerShellOverlay::placeSurface() {
    zwlr_layer_surface_v1_set_size(layerSurface_, uint32_t(size_.width()), uint32_t(size_.height()));
    zwlr_layer_surface_v1_set_anchor(layerSurface_, layerAnchors(anchors_));
    // Only anchored edges get the margin: top and right with a margin of 12 send 12, 12, 0, 0, in
    // the order top, right, bottom, left.
    const auto marginAt = [this](Qt::Edge edge) { return anchors_ & edge ? margin_ : 0; };
    zwlr_layer_surface_v1_set_margin(layerSurface_, marginAt(Qt::TopEdge), marginAt(Qt::RightEdge),
                                     marginAt(Qt::BottomEdge), marginAt(Qt::LeftEdge));
}

// Can be called at any time and more than once, as each pointer is checked and then cleared. What
// was made for the surface goes before the surface itself. Buffers are left in `buffers_`, since
// the compositor may still be reading them.
void LayerShellOverlay::destroySurface() {
    // Without this a `done` event could still arrive and report a frame of a surface that is gone.
    if (frameCallback_)
        wl_callback_destroy(frameCallback_);
    frameCallback_ = nullptr;
    if (viewport_)
        wp_viewport_destroy(viewport_);
    if (fractionalScale_)
        wp_fractional_scale_v1_destroy(fractionalScale_);
    if (layerSurface_)
        zwlr_layer_surface_v1_destroy(layerSurface_);
    if (surface_)
        wl_surface_destroy(surface_);
    viewport_ = nullptr;
    fractionalScale_ = nullptr;
    layerSurface_ = nullptr;
    surface_ = nullptr;
    isConfigured_ = false;
    connection_.flush();
}

// The size the compositor proposes is not used; the overlay keeps the one given to `show()`. The
// first configure leads to the first drawing, later ones are only acknowledged.
void LayerShellOverlay::configure(uint32_t serial) {
    zwlr_layer_surface_v1_ack_configure(layerSurface_, serial);
    if (!isConfigured_) {
        isConfigured_ = true;
        draw();
        return;
    }
    wl_surface_commit(surface_); // the acknowledgement takes effect with a commit
}

// Called when an output is entered or a preferred scale arrives. Before the first configure it
// does nothing, as a buffer may not be attached yet, and the drawing that follows takes the new
// scale anyway. The exact comparison works because `drawnScale_` is a copy of an earlier result of
// `scale()`.
void LayerShellOverlay::scaleMayHaveChanged() {
    if (isConfigured_ && scale() != drawnScale_)
        draw();
}

double LayerShellOverlay::scale() const {
    if (viewport_ && preferredScale_ > 0)
        return preferredScale_;
    if (!viewport_ && enteredOutput_)
        return outputs_.scaleOf(enteredOutput_);
    // Not told yet for this surface: what the last one on this screen was told, else the output's own,
    // else (the compositor picks the output) the highest, which is sharp on any.
    if (const auto known = knownScales_.constFind(screenName_); known != knownScales_.cend())
        return *known;
    return enteredOutput_ ? outputs_.scaleOf(enteredOutput_) : outputs_.highestScale();
}

void LayerShellOverlay::draw() {
    // Read once, so that the image, the buffer scale and `drawnScale_` agree.
    const double scale = this->scale();
    QImage image = render_ ? render_(scale) : QImage();
    if (image.isNull())
        return;
    // With a buffer scale the buffer must be the logical size times that scale, exactly.
    if (!viewport_ && image.size() != size_ * int(scale)) {
        logger_.log(LogLevel::error, QStringLiteral("Overlay image of %1x%2 does not fit %3x%4 at scale %5")
                                         .arg(image.width())
                                         .arg(image.height())
                                         .arg(size_.width())
                                         .arg(size_.height())
                                         .arg(scale));
        return;
    }
    // Wayland takes colours already multiplied by their alpha.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    auto buffer = std::make_unique<WaylandShmBuffer>(
        shm_, image.size(), [this](WaylandShmBuffer* released) { release(released); });
    if (!buffer->isValid()) {
        logger_.log(LogLevel::error, QStringLiteral("Overlay: no shared memory for a %1x%2 image")
                                         .arg(image.width())
                                         .arg(image.height()));
        return;
    }
    QImage& pixels = buffer->image();
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(pixels.scanLine(y), image.constScanLine(y), size_t(pixels.bytesPerLine()));

    // The viewport does the scaling: at 1.5 an image of 300x90 is shown on a surface of 200x60.
    // Without it the buffer scale does, and a surface of 200x60 at scale 2 needs exactly 400x120.
    if (viewport_) {
        wl_surface_set_buffer_scale(surface_, 1);
        wp_viewport_set_destination(viewport_, size_.width(), size_.height());
    } else {
        wl_surface_set_buffer_scale(surface_, int(scale));
    }
    // Only the newest drawing is to be reported, so a callback still waiting for an earlier one is
    // given up.
    if (frameCallback_)
        wl_callback_destroy(frameCallback_);
    // Has to be requested before the commit, because it belongs to the frame which that commit
    // submits.
    frameCallback_ = wl_surface_frame(surface_);
    static const wl_callback_listener frameListener = {.done = [](void* data, wl_callback*, uint32_t) {
        auto* self = static_cast<LayerShellOverlay*>(data);
        // Destroyed and cleared before the signal, since a receiver may call `hide()` or `show()`,
        // which would otherwise destroy it a second time.
        wl_callback_destroy(self->frameCallback_);
        self->frameCallback_ = nullptr;
        Q_EMIT self->frameShown();
    }};
    wl_callback_add_listener(frameCallback_, &frameListener, this);
    wl_surface_attach(surface_, buffer->buffer(), 0, 0);
    // Measured in pixels of the buffer, not in the surface's logical size, hence the image's width
    // and height.
    wl_surface_damage_buffer(surface_, 0, 0, image.width(), image.height());
    wl_surface_commit(surface_);
    connection_.flush();
    // Kept alive after the commit, because the compositor reads the shared memory until it
    // releases the buffer. Several can be held at once when drawings follow each other quickly.
    buffers_.push_back(std::move(buffer));
    drawnScale_ = scale;
    logger_.log(LogLevel::debug,
                QStringLiteral("Overlay on %1 showing %2x%3 at scale %4, anchors %5, margin %6")
                    .arg(outputs_.nameOf(enteredOutput_).isEmpty() ? QStringLiteral("?")
                                                                   : outputs_.nameOf(enteredOutput_))
                    .arg(size_.width())
                    .arg(size_.height())
                    .arg(scale)
                    .arg(edgeWords(anchors_))
                    .arg(margin_));
}

// Removing the entry destroys the buffer, as `buffers_` is its owner.
void LayerShellOverlay::release(WaylandShmBuffer* buffer) {
    std::erase_if(buffers_,
                  [buffer](const std::unique_ptr<WaylandShmBuffer>& held) { return held.get() == buffer; });
}

// Runs when the connection is lost and again from the destructor, where the cleared pointers leave
// nothing to do. The globals are bound only in the constructor, so from here on `show()` returns
// false.
void LayerShellOverlay::dropEverything() {
    destroySurface();
    buffers_.clear();
    if (viewporter_)
        wp_viewporter_destroy(viewporter_);
    if (fractionalScaleManager_)
        wp_fractional_scale_manager_v1_destroy(fractionalScaleManager_);
    // Older versions of the protocol have no destroy request. For those only the proxy on this
    // side is freed and nothing is sent.
    if (layerShell_ &&
        zwlr_layer_shell_v1_get_version(layerShell_) >= ZWLR_LAYER_SHELL_V1_DESTROY_SINCE_VERSION)
        zwlr_layer_shell_v1_destroy(layerShell_);
    else if (layerShell_)
        wl_proxy_destroy(reinterpret_cast<wl_proxy*>(layerShell_));
    if (shm_)
        wl_shm_destroy(shm_);
    if (compositor_)
        wl_compositor_destroy(compositor_);
    viewporter_ = nullptr;
    fractionalScaleManager_ = nullptr;
    layerShell_ = nullptr;
    shm_ = nullptr;
    compositor_ = nullptr;
}
