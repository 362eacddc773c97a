/*
 * Keeps a list of sway's keyboards and reports the layouts of the current one to
 * CompositorKeyboardLayouts. When SwayIpc is ready, `readInputs()` asks for all inputs and
 * `takeInputs()` replaces the list; after that `takeEvent()` either updates one keyboard in place
 * or has everything read again. Both ways end in `tell()`, which picks the current keyboard and
 * hands over its layouts. `isReading_` and `mustReadAgain_` keep one read under way at a time and
 * discard an answer that an event may have overtaken. When a connection is lost, `lose()` forgets
 * the list until the next ready signal.
 */
#include "platform/linux/sway/SwayKeyboardLayouts.h"

#include "platform/FailureOutput.h"
#include "platform/LogCategories.h"
#include "platform/linux/sway/SwayIpc.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <utility>

namespace {
const QString keyboardType = QStringLiteral("keyboard");
} // namespace

SwayKeyboardLayouts::SwayKeyboardLayouts(MainQueue& queue, const QString& socketPath, QObject* parent)
    : CompositorKeyboardLayouts(parent) {
    // Without a path `ipc_` stays null. The other methods run only from its signals and replies,
    // so `switchLayout()` is the one that has to check for it.
    if (socketPath.isEmpty()) {
        printFailure(QStringLiteral("Tavrin: SWAYSOCK is not set, so sway's keyboard layouts are unknown; "
                                    "input methods via fcitx5 or IBus only"));
        return;
    }
    ipc_ = std::make_unique<SwayIpc>(queue, socketPath, QStringList{QStringLiteral("input")});
    // Comes again after each reconnect, when the list emptied by `lose()` has to be filled anew.
    connect(ipc_.get(), &SwayIpc::ready, this, [this] {
        hasBeenReady_ = true;
        readInputs();
    });
    connect(ipc_.get(), &SwayIpc::eventArrived, this, [this](quint32 type, const QJsonValue& event) {
        if (type == SwayIpc::inputEvent)
            takeEvent(event);
    });
    connect(ipc_.get(), &SwayIpc::lost, this, &SwayKeyboardLayouts::lose);
    connect(ipc_.get(), &SwayIpc::subscriptionRefused, this, [this](const QString& answer) {
        // `hasToldFailure_` is shared with `lose()`, so a refusal and a failed connection print
        // one line between them, however often sway is tried again.
        if (!std::exchange(hasToldFailure_, true))
            printFailure(QStringLiteral("Tavrin: sway's IPC at %1 refused to tell keyboard changes (%2), so "
                                        "sway's keyboard layouts are unknown")
                             .arg(ipc_->socketPath(), answer));
    });
    // Opened last, when every signal above has its receiver.
    ipc_->open();
}

SwayKeyboardLayouts::~SwayKeyboardLayouts() = default;

// `done` gets 0 on success and a negative status otherwise. The layouts shown are not touched
// here: they follow when sway announces the switch as an `xkb_layout` event.
void SwayKeyboardLayouts::switchLayout(int index, std::function<void(int status)> done) {
    if (!ipc_) {
        later([done = std::move(done)] { done(statusUnreachable); });
        return;
    }
    ipc_->request(SwayIpc::runCommand,
                  QStringLiteral("input type:keyboard xkb_switch_layout %1").arg(index).toUtf8(),
                  [done = std::move(done)](const std::optional<QJsonValue>& reply) {
                      // No reply means that the connection was closed or that the answer was no
                      // JSON; both count as unreachable.
                      if (!reply) {
                          done(statusUnreachable);
                          return;
                      }
                      // One result per command: [{"success": true}], or false with sway's "error".
                      const QJsonArray results = reply->toArray();
                      for (const QJsonValue& result : results) {
                          if (!result.toObject().value(QLatin1String("success")).toBool()) {
                              qCWarning(tavrinSway)
                                  << "sway refused to switch the layout:"
                                  << result.toObject().value(QLatin1String("error")).toString();
                              done(statusRefused);
                              return;
                          }
                      }
                      // An empty list, which is also what an answer that is no array turns into,
                      // confirms nothing and so counts as refused.
                      done(results.isEmpty() ? statusRefused : 0);
                  });
}

// A keyboard with layouts, as GET_INPUTS lists it and `input` events carry it; none for other devices
// (and for a virtual keyboard whose client has not sent its keymap yet).
std::optional<SwayKeyboardLayouts::Keyboard> SwayKeyboardLayouts::keyboardFrom(const QJsonValue& input) {
    const QJsonObject device = input.toObject();
    if (device.value(QLatin1String("type")).toString() != keyboardType)
        return std::nullopt;
    Keyboard keyboard{device.value(QLatin1String("identifier")).toString(), {}, std::nullopt};
    for (const QJsonValue& name : device.value(QLatin1String("xkb_layout_names")).toArray())
        keyboard.layoutNames.append(name.toString());
    if (keyboard.layoutNames.isEmpty())
        return std::nullopt;
    const QJsonValue active = device.value(QLatin1String("xkb_active_layout_index"));
    // The index is kept only if it names one of the layouts. With two names, 0 and 1 pass, while
    // 2, -1 or a missing value leave `active` empty; the keyboard itself is still listed.
    if (active.isDouble() && active.toInt(-1) >= 0 && active.toInt() < keyboard.layoutNames.size())
        keyboard.active = active.toInt();
    return keyboard;
}

void SwayKeyboardLayouts::readInputs() {
    // A second call during a read only leaves a note. This also covers an event connection that
    // went and came back while the old request was still owed: the old answer is thrown away and a
    // fresh read follows.
    if (isReading_) {
        mustReadAgain_ = true;
        return;
    }
    isReading_ = true;
    ipc_->request(SwayIpc::getInputs, {}, [this](const std::optional<QJsonValue>& inputs) {
        // Cleared before the checks below, since an early return would otherwise block every later
        // read.
        isReading_ = false;
        // An answer from before the event connection went away is no longer followed by events.
        if (!ipc_->isReady())
            return;
        // The answer in hand may be older than the event that set the flag, so it is not used.
        if (std::exchange(mustReadAgain_, false)) {
            readInputs();
            return;
        }
        takeInputs(inputs);
    });
}

void SwayKeyboardLayouts::takeInputs(const std::optional<QJsonValue>& inputs) {
    if (!inputs)
        return; // the connection closed (lose() tells it), or the answer was no JSON (logged)
    if (!inputs->isArray()) {
        qCWarning(tavrinSway) << "sway's IPC answered GET_INPUTS with no list; ignored";
        return;
    }
    // Replaced as a whole, so keyboards that were unplugged disappear. `currentKeyboard_` is kept,
    // and `tell()` finds it again if it is still listed.
    keyboards_.clear();
    for (const QJsonValue& input : inputs->toArray())
        if (const std::optional<Keyboard> keyboard = keyboardFrom(input))
            keyboards_.append(*keyboard);
    tell(false);
}

void SwayKeyboardLayouts::takeEvent(const QJsonValue& event) {
    const QJsonObject fields = event.toObject();
    const QString change = fields.value(QLatin1String("change")).toString();
    // Only this change carries all that is needed to update in place. A new keymap or a keyboard
    // coming or going leads to a full read, and `libinput_config` is passed over because it does
    // not concern layouts.
    if (change == QLatin1String("xkb_layout")) {
        const std::optional<Keyboard> keyboard = keyboardFrom(fields.value(QLatin1String("input")));
        if (!keyboard) {
            // A keyboard without layout names is passed over silently; only another type of device
            // is worth a warning.
            if (fields.value(QLatin1String("input")).toObject().value(QLatin1String("type")).toString() !=
                keyboardType)
                qCWarning(tavrinSway) << "sway's IPC told a layout switch of no keyboard; ignored";
            return;
        }
        takeLayoutSwitch(*keyboard);
    } else if (change == QLatin1String("xkb_keymap") || change == QLatin1String("added") ||
               change == QLatin1String("removed")) {
        readInputs();
    } else if (change != QLatin1String("libinput_config")) {
        qCWarning(tavrinSway) << "sway's IPC sent an input event Tavrin does not know:"
                              << (change.isEmpty() ? QStringLiteral("(no change)") : change) << "; ignored";
    }
}

void SwayKeyboardLayouts::takeLayoutSwitch(const Keyboard& keyboard) {
    // The switch is still applied at once below, but the answer under way may describe the state
    // before it and must be read again.
    if (isReading_)
        mustReadAgain_ = true;
    const auto known = std::find_if(keyboards_.begin(), keyboards_.end(), [&keyboard](const Keyboard& other) {
        return other.identifier == keyboard.identifier;
    });
    if (known != keyboards_.end())
        *known = keyboard;
    else
        keyboards_.append(keyboard);
    // Set before `tell()`, which chooses the keyboard to report by this identifier.
    currentKeyboard_ = keyboard.identifier;
    tell(true);
}

void SwayKeyboardLayouts::tell(bool isSwitch) {
    auto current = std::find_if(keyboards_.cbegin(), keyboards_.cend(), [this](const Keyboard& keyboard) {
        return keyboard.identifier == currentKeyboard_;
    });
    // The current keyboard is unknown at first, or has gone: the first in sway's order takes its
    // place, and is remembered as current below.
    if (current == keyboards_.cend())
        current = keyboards_.cbegin();
    if (current == keyboards_.cend()) {
        // An empty list says that there are no layouts, while the `std::nullopt` in `lose()` says
        // that they are not known. `currentKeyboard_` is left alone, so the same keyboard becomes
        // current again if it returns.
        takeLayouts(QList<InputSourceInfo>(), std::nullopt); // no keyboard with layouts
        return;
    }
    currentKeyboard_ = current->identifier;
    QList<InputSourceInfo> sources;
    for (int index = 0; index < current->layoutNames.size(); ++index)
        sources.append(layoutNamed(current->layoutNames.at(index), index));
    // A switch on a keyboard whose layouts differ from those shown brings its list: nobody chose it.
    if (isSwitch && current->active && enabledSources() == sources)
        takeSwitch(*current->active);
    else
        takeLayouts(sources, current->active);
}

// Until sway is back, nothing is known of its keyboards.
void SwayKeyboardLayouts::lose(const QString& reason) {
    // Logged only if layouts were known until now, so that repeated failed attempts do not each
    // add a line.
    if (enabledSources())
        qCInfo(tavrinSway) << "sway's IPC closed:" << reason << "; trying again";
    keyboards_.clear();
    // `isReading_` is not reset here, as the reply of the request under way does that, even when
    // it fails.
    mustReadAgain_ = false;
    takeLayouts(std::nullopt, std::nullopt);
    // Once sway has been ready, a loss is no failure to start and is not printed. Before that, the
    // first failure prints and sets the flag.
    if (hasBeenReady_ || std::exchange(hasToldFailure_, true))
        return;
    printFailure(QStringLiteral("Tavrin: cannot reach sway's IPC at %1 (%2), so sway's keyboard layouts are "
                                "unknown until it answers")
                     .arg(ipc_->socketPath(), reason));
}
