/*
 * Renders the HUD into an image and sends it over D-Bus to Tavrin's Shell extension, which shows
 * it. Whenever the extension becomes available, its monitors' scales are asked for, and show()
 * refuses until takeScales() has them. From there show() leads to send(), and the Shell's answer
 * to shown(), which draws again if the scale was another. Each show and hide raises generation_,
 * so the answer to an overtaken show can neither redraw the HUD nor report a frame.
 */
#include "platform/linux/gnome/GnomeShellOverlay.h"

#include "platform/LogCategories.h"
#include "platform/linux/gnome/GnomeShellExtension.h"
#include "platform/linux/input_methods/DBusCalls.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QImage>
#include <systemd/sd-bus.h>

namespace {
// Called for replies already found unusable, so one that is not an error must have failed the
// check of its signature.
QString problemOf(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ErrorMessage ? reply.errorMessage()
                                                      : QStringLiteral("a reply of the wrong shape");
}
} // namespace

// Blocks until the Shell answers or the timeout passes, unlike the calls made once the overlay
// exists.
bool GnomeShellOverlay::isOffered() {
    // sd-bus, as QtDBus wants the application object, which is made only once this is answered.
    sd_bus* bus = nullptr;
    if (sd_bus_open_user(&bus) < 0)
        return false;
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    const QByteArray service = GnomeShellExtension::shellService.toUtf8();
    const QByteArray path = GnomeShellExtension::objectPath.toUtf8();
    const QByteArray interface = GnomeShellExtension::interfaceName.toUtf8();
    // The chain stops at the first failure and leaves the later pointers null, which the cleanup
    // below accepts. Auto-start is off so that asking does not launch a service. sd-bus counts in
    // microseconds, so the 2000 ms become 2,000,000.
    const bool answered =
        sd_bus_message_new_method_call(bus, &call, service.constData(), path.constData(),
                                       interface.constData(), "GetMonitorScales") >= 0 &&
        sd_bus_message_set_auto_start(call, 0) >= 0 &&
        sd_bus_call(bus, call, std::uint64_t(GnomeShellExtension::readTimeoutMs) * 1000, &error, &reply) >= 0;
    // The shape takeScales() expects as well: an array of doubles, then an integer. `answered` is
    // tested first, as there is no reply to read otherwise.
    const bool offered = answered && qstrcmp(sd_bus_message_get_signature(reply, 1), "adi") == 0;
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_message_unref(call);
    sd_bus_flush_close_unref(bus);
    return offered;
}

GnomeShellOverlay::GnomeShellOverlay(GnomeShellExtension& shell, QObject* parent)
    : QObject(parent), shell_(shell), logger_(tavrinHud()) {
    connect(&shell_, &GnomeShellExtension::availabilityChanged, this,
            &GnomeShellOverlay::availabilityChanged);
    // The extension may have become available before the connection was made, and that signal
    // would not come again.
    availabilityChanged();
}

bool GnomeShellOverlay::show(const QString&, Qt::Edges anchors, int margin, QSize size,
                             const Render& render) {
    // Refused before any state changes, so an overlay already shown stays as it was. A result of
    // true means only that the HUD was accepted; frameShown() follows once the Shell confirms it.
    if (!shell_.isAvailable() || !isOffered_ || size.isEmpty())
        return false;
    ++generation_;
    isShown_ = true;
    const auto focus = shell_.focus();
    // Without a focused window the monitor is -1, for which scaleOf() takes the primary monitor's
    // scale.
    monitor_ = focus ? focus->monitor : -1;
    anchors_ = anchors;
    margin_ = margin;
    size_ = size;
    render_ = render;
    send();
    return true;
}

void GnomeShellOverlay::hide() {
    if (!isShown_)
        return;
    // Without this, the answer to a show still under way could find another scale and send the HUD
    // again after it was hidden.
    ++generation_;
    isShown_ = false;
    if (shell_.isAvailable())
        DBusCalls::async(
            shell_.bus(), shell_.extensionCall(QStringLiteral("HideHud")), this,
            [this](const QDBusMessage& reply) {
                if (reply.type() != QDBusMessage::ReplyMessage)
                    logger_.log(LogLevel::error,
                                QStringLiteral("GNOME Shell did not hide the HUD: %1").arg(problemOf(reply)));
            },
            GnomeShellExtension::readTimeoutMs);
    logger_.log(LogLevel::debug, QStringLiteral("Overlay hidden"));
}

void GnomeShellOverlay::availabilityChanged() {
    // What was known belongs to the extension's earlier run, so the overlay is not offered again
    // until the new scales arrive.
    isOffered_ = false;
    scales_.clear();
    if (!shell_.isAvailable()) {
        isShown_ = false; // the extension took its actor away
        return;
    }
    DBusCalls::async(
        shell_.bus(), shell_.extensionCall(QStringLiteral("GetMonitorScales")), this,
        [this](const QDBusMessage& reply) { takeScales(reply); }, GnomeShellExtension::readTimeoutMs);
}

void GnomeShellOverlay::takeScales(const QDBusMessage& reply) {
    // The extension may have gone away while the reply was under way; its scales must not bring
    // the offer back.
    if (!shell_.isAvailable())
        return;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != u"adi") {
        // The extension runs but lacks the method, which is expected after an update, so it is
        // logged as information and not as an error.
        if (QDBusError(reply).type() == QDBusError::UnknownMethod)
            logger_.log(LogLevel::info,
                        QStringLiteral("Tavrin's Shell extension does not show the HUD yet (it "
                                       "is updated at the next login); the HUD is a window"));
        else
            logger_.log(
                LogLevel::error,
                QStringLiteral("GNOME Shell did not tell its monitors' scales, so the HUD is a window: %1")
                    .arg(problemOf(reply)));
        return;
    }
    QList<double> scales = qdbus_cast<QList<double>>(reply.arguments().at(0));
    // Keeps the drawing scale between 1 and maxScale: a told 0.5 becomes 1.
    for (double& scale : scales)
        scale = qBound(1.0, scale, maxScale);
    scales_ = scales;
    primaryMonitor_ = reply.arguments().at(1).toInt();
    isOffered_ = true;
}

// With scales 1 and 2 and primary monitor 1, monitor 0 gives 1 and monitor -1 gives 2. With no
// usable entry the scale is 1.
double GnomeShellOverlay::scaleOf(int monitor) const {
    if (monitor >= 0 && monitor < scales_.size())
        return scales_.at(monitor);
    if (primaryMonitor_ >= 0 && primaryMonitor_ < scales_.size())
        return scales_.at(primaryMonitor_);
    return 1;
}

void GnomeShellOverlay::send() {
    const double scale = scaleOf(monitor_);
    QImage image = render_ ? render_(scale) : QImage();
    if (image.isNull())
        return;
    // The call names no pixel format, so every HUD must go out in the same one. The conversion
    // comes before the bytes, their count and the line length are read, as it may change them.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    QDBusMessage call = shell_.extensionCall(QStringLiteral("ShowHud"));
    // QByteArray copies the pixels here, so the message does not depend on `image`, which ends
    // with this method.
    call.setArguments({QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()),
                       image.width(), image.height(), int(image.bytesPerLine()), monitor_,
                       uint(anchors_.toInt()), margin_, scale});
    // The generation and scale are captured as they are now, since both may have changed when the
    // answer comes.
    DBusCalls::async(
        shell_.bus(), call, this,
        [this, generation = generation_, scale](const QDBusMessage& reply) {
            shown(reply, generation, scale);
        },
        GnomeShellExtension::readTimeoutMs);
}

void GnomeShellOverlay::shown(const QDBusMessage& reply, std::uint64_t generation, double drawnScale) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != u"id") {
        logger_.log(LogLevel::error,
                    QStringLiteral("GNOME Shell did not show the HUD: %1").arg(problemOf(reply)));
        return;
    }
    const int monitor = reply.arguments().at(0).toInt();
    // Held to the same limits as in takeScales(), as it is stored beside those scales and compared
    // with the one drawn at.
    const double scale = qBound(1.0, reply.arguments().at(1).toDouble(), maxScale);
    // Stored even when the show was overtaken, as the monitor's scale holds for the next HUD too.
    if (monitor >= 0 && monitor < scales_.size())
        scales_[monitor] = scale;
    if (generation != generation_)
        return;
    // Drawn at 1 and answered with 1.25 for monitor 1, the HUD is sent again at the 1.25 just
    // stored for that monitor. The generation stays the same, so the second answer still counts,
    // and frameShown() waits for an answer whose scale matches.
    if (scale != drawnScale) {
        // The monitor's scale changed since it was told: drawn again at the new one.
        monitor_ = monitor;
        send();
        return;
    }
    logger_.log(LogLevel::debug,
                QStringLiteral("Overlay on monitor-%1 showing %2x%3 at scale %4, anchors %5, "
                               "margin %6")
                    .arg(monitor)
                    .arg(size_.width())
                    .arg(size_.height())
                    .arg(scale)
                    .arg(edgeWords(anchors_))
                    .arg(margin_));
    Q_EMIT frameShown();
}
