/*
 * Keeps the base class's layout list and current index in step with niri. Each time the event
 * stream starts, readLayouts asks for the whole list, while takeEvent applies the changes the
 * stream brings. layoutEvents_ ties the two together by letting an answer through only if no
 * layout event came in the meantime. When the stream closes, the layouts are handed on as unknown
 * until a later start fills them again.
 */
#include "platform/linux/niri/NiriKeyboardLayouts.h"

#include "platform/FailureOutput.h"
#include "platform/LogCategories.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
struct Layouts {
    QList<InputSourceInfo> sources;
    int current;
};

// niri's KeyboardLayouts: {"names":["English (US)","German"],"current_idx":0}.
std::optional<Layouts> layoutsOf(const QJsonValue& value) {
    const QJsonValue names = value.toObject().value(QLatin1String("names"));
    const QJsonValue current = value.toObject().value(QLatin1String("current_idx"));
    // Both members are required; without a usable index the list alone would not tell which layout
    // is active.
    if (!names.isArray() || !current.isDouble())
        return std::nullopt;
    Layouts layouts{{}, current.toInt()};
    for (const QJsonValue& name : names.toArray()) {
        // One bad name rejects the whole list. Skipping it would shift the later layouts, and
        // their positions are the indexes niri uses.
        if (!name.isString())
            return std::nullopt;
        // The size before appending is the new layout's index: "English (US)" gets 0 and "German"
        // gets 1.
        layouts.sources.append(
            CompositorKeyboardLayouts::layoutNamed(name.toString(), int(layouts.sources.size())));
    }
    return layouts;
}
} // namespace

NiriKeyboardLayouts::NiriKeyboardLayouts(MainQueue& queue, const QString& socketPath, QObject* parent)
    : CompositorKeyboardLayouts(parent), ipc_(queue, socketPath) {
    // Without a path the stream is never opened, so no layouts are ever taken from it.
    if (socketPath.isEmpty()) {
        tellFailure(
            QStringLiteral("Tavrin: NIRI_SOCKET is not set, so niri's keyboard layouts cannot be read; "
                           "layouts via fcitx5 or IBus only"));
        return;
    }
    connect(&ipc_, &NiriIpc::streamStarted, this, &NiriKeyboardLayouts::readLayouts);
    connect(&ipc_, &NiriIpc::eventArrived, this, &NiriKeyboardLayouts::takeEvent);
    connect(&ipc_, &NiriIpc::streamClosed, this, [this](const QString& reason) {
        // Asked before takeLayouts below gives up the list: with sources the stream had been
        // working and was lost, without them niri has not delivered layouts since the last close.
        if (enabledSources()) {
            qCWarning(tavrinNiri) << "niri's event stream closed; connecting again";
            tellFailure(
                QStringLiteral("Tavrin: niri's IPC at %1 closed; layouts via fcitx5 or IBus only until "
                               "it is back")
                    .arg(ipc_.path()));
        } else {
            tellFailure(QStringLiteral("Tavrin: niri's IPC at %1 did not answer (%2); layouts via fcitx5 or "
                                       "IBus only until it does")
                            .arg(ipc_.path(), reason));
        }
        // A list kept from before could be outdated by the time niri is back.
        takeLayouts(std::nullopt, std::nullopt);
    });
    ipc_.open();
}

// The stream begins with niri's whole state, its layouts too; asking as well tells a niri that has no
// keyboard layouts to tell, which answers an error.
void NiriKeyboardLayouts::readLayouts() {
    // The count is captured when the question is sent. If it was 3 and a KeyboardLayoutSwitched
    // makes it 4 before the answer comes, the answer may describe the state before the switch and
    // is dropped.
    ipc_.request(QStringLiteral("KeyboardLayouts"), [this,
                                                     before = layoutEvents_](const NiriIpc::Reply& reply) {
        if (!reply.ok) {
            tellFailure(
                QStringLiteral("Tavrin: niri did not tell its keyboard layouts (%1); layouts via fcitx5 or "
                               "IBus only")
                    .arg(reply.error));
            return;
        }
        const std::optional<Layouts> layouts =
            layoutsOf(reply.ok->toObject().value(QLatin1String("KeyboardLayouts")));
        if (!layouts) {
            qCWarning(tavrinNiri) << "niri answered KeyboardLayouts with something else:" << *reply.ok;
            return;
        }
        if (layoutEvents_ == before)
            takeLayouts(layouts->sources, layouts->current);
    });
}

// Only a well-formed layout event raises the count. A malformed one changes nothing, so it must
// not cause a pending KeyboardLayouts answer to be dropped either.
void NiriKeyboardLayouts::takeEvent(const QString& name, const QJsonValue& fields) {
    if (name == QLatin1String("KeyboardLayoutsChanged")) {
        const std::optional<Layouts> layouts =
            layoutsOf(fields.toObject().value(QLatin1String("keyboard_layouts")));
        if (!layouts) {
            qCWarning(tavrinNiri) << "niri's KeyboardLayoutsChanged has no layouts:" << fields;
            return;
        }
        ++layoutEvents_;
        takeLayouts(layouts->sources, layouts->current);
    } else if (name == QLatin1String("KeyboardLayoutSwitched")) {
        const QJsonValue index = fields.toObject().value(QLatin1String("idx"));
        if (!index.isDouble()) {
            qCWarning(tavrinNiri) << "niri's KeyboardLayoutSwitched has no index:" << fields;
            return;
        }
        ++layoutEvents_;
        // A switch carries only the index, which refers to the list taken earlier.
        takeSwitch(index.toInt());
    }
    // The stream's other events (windows, workspaces) are not the layouts' business.
}

// Index 1 is sent as {"Action":{"SwitchLayout":{"layout":{"Index":1}}}}. The new layout is not
// recorded here; it comes back as a KeyboardLayoutSwitched event.
void NiriKeyboardLayouts::switchLayout(int index, std::function<void(int status)> done) {
    const QJsonObject action{
        {QStringLiteral("SwitchLayout"),
         QJsonObject{{QStringLiteral("layout"), QJsonObject{{QStringLiteral("Index"), index}}}}}};
    ipc_.request(QJsonObject{{QStringLiteral("Action"), action}},
                 [done = std::move(done)](const NiriIpc::Reply& reply) {
                     if (!reply.ok)
                         qCWarning(tavrinNiri) << "niri did not switch the layout:" << reply.error;
                     // statusRefused also covers a connection that failed or closed without an
                     // answer, since those replies have no ok value either.
                     done(reply.ok ? 0 : statusRefused);
                 });
}

void NiriKeyboardLayouts::tellFailure(const QString& line) {
    // The flag is set by the first call and not cleared again, so repeated reconnects print a
    // single line in the object's lifetime.
    if (!std::exchange(toldFailure_, true))
        printFailure(line);
}
