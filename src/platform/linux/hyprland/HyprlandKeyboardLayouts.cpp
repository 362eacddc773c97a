#include "platform/linux/hyprland/HyprlandKeyboardLayouts.h"

#include "platform/FailureOutput.h"
#include "platform/LogCategories.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <utility>

namespace {
// A keyboard without an active layout is listed with `"active_layout_index": none`, which no JSON
// reader takes; it means what null would.
QByteArray withNullIndexes(QByteArray answer) {
    return answer.replace("\"active_layout_index\": none", "\"active_layout_index\": null");
}

// The keyboard Hyprland marks main (the seat's, the last one typed on), else the first one.
QJsonObject mainKeyboard(const QJsonArray& keyboards) {
    for (const QJsonValue& keyboard : keyboards)
        if (keyboard.toObject().value(QLatin1String("main")).toBool())
            return keyboard.toObject();
    return keyboards.isEmpty() ? QJsonObject() : keyboards.first().toObject();
}

// The keyboard's layouts as its rules name them: "us,de" with the variants ",nodeadkeys". One with no
// layouts set has xkbcommon's default, which only its active keymap names.
QList<InputSourceInfo> layoutsOf(const QJsonObject& keyboard) {
    const QString layoutList = keyboard.value(QLatin1String("layout")).toString();
    if (layoutList.trimmed().isEmpty())
        return {CompositorKeyboardLayouts::layoutNamed(
            keyboard.value(QLatin1String("active_keymap")).toString(), 0)};
    const QStringList layouts = layoutList.split(u',');
    const QStringList variants = keyboard.value(QLatin1String("variant")).toString().split(u',');
    QList<InputSourceInfo> sources;
    for (int index = 0; index < layouts.size(); ++index)
        sources.append(CompositorKeyboardLayouts::layoutOf(layouts.at(index), variants.value(index), index));
    return sources;
}

// A layout listed twice has one name, and the same id: the first is as good as the other.
std::optional<int> indexNamed(const QList<InputSourceInfo>& sources, const QString& longName) {
    for (int index = 0; index < sources.size(); ++index)
        if (sources.at(index).localizedName == longName)
            return index;
    return std::nullopt;
}

// active_layout_index from 0.51 on; before, the active keymap's long name.
std::optional<int> currentOf(const QJsonObject& keyboard, const QList<InputSourceInfo>& sources) {
    const QJsonValue index = keyboard.value(QLatin1String("active_layout_index"));
    if (index.isDouble()) {
        const int value = index.toInt(-1);
        return value >= 0 && value < sources.size() ? std::optional(value) : std::nullopt;
    }
    return indexNamed(sources, keyboard.value(QLatin1String("active_keymap")).toString());
}
} // namespace

HyprlandKeyboardLayouts::HyprlandKeyboardLayouts(MainQueue& queue,
                                                 const std::optional<QString>& instanceFolder,
                                                 const QString& problem, QObject* parent)
    : CompositorKeyboardLayouts(parent) {
    if (!instanceFolder) {
        printFailure(QStringLiteral("Tavrin: %1; Hyprland's keyboard layouts are off").arg(problem));
        return;
    }
    ipc_ = std::make_unique<HyprlandIpc>(queue, *instanceFolder);
    // Listening first, so no switch falls between reading the devices and hearing of the next one.
    connect(ipc_.get(), &HyprlandIpc::eventsOpened, this, [this] {
        eventsOpen_ = true;
        readDevices();
    });
    connect(ipc_.get(), &HyprlandIpc::eventsClosed, this, &HyprlandKeyboardLayouts::lose);
    connect(ipc_.get(), &HyprlandIpc::eventArrived, this, &HyprlandKeyboardLayouts::takeEvent);
    connect(ipc_.get(), &HyprlandIpc::malformedEvent, this, [](const QByteArray& line) {
        qCWarning(tavrinHyprland) << "Hyprland sent an event line that is none; ignored:" << line.left(200);
    });
    ipc_->openEvents();
}

void HyprlandKeyboardLayouts::readDevices(const std::optional<QString>& announcedLayout) {
    const std::uint64_t read = ++devicesReads_;
    ipc_->request(
        QByteArrayLiteral("j/devices"), [this, read, announcedLayout](std::optional<QByteArray> answer) {
            if (read != devicesReads_)
                return;
            if (!answer) {
                goUnknown(QStringLiteral("%1 did not answer").arg(ipc_->requestPath()), eventsOpen_);
                return;
            }
            takeDevices(*answer, announcedLayout);
        });
}

void HyprlandKeyboardLayouts::takeDevices(const QByteArray& answer,
                                          const std::optional<QString>& announcedLayout) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(withNullIndexes(answer), &error);
    const QJsonValue keyboards = document.object().value(QLatin1String("keyboards"));
    if (error.error != QJsonParseError::NoError || !keyboards.isArray()) {
        qCWarning(tavrinHyprland).noquote()
            << "Hyprland's device list is not what it sends; ignored:"
            << (error.error != QJsonParseError::NoError ? error.errorString()
                                                        : QStringLiteral("no keyboards"))
            << QString::fromUtf8(answer.left(200));
        return;
    }
    keyboards_.clear();
    for (const QJsonValue& keyboard : keyboards.toArray())
        keyboards_.append(keyboard.toObject().value(QLatin1String("name")).toString());
    const QJsonObject keyboard = mainKeyboard(keyboards.toArray());
    const QList<InputSourceInfo> sources =
        keyboards_.isEmpty() ? QList<InputSourceInfo>() : layoutsOf(keyboard);
    // The keyboard that changed last decides, whichever it is; a layout of none of the listed ones (a
    // virtual keyboard's own keymap) is no switch.
    if (announcedLayout && enabledSources() == sources) {
        if (const std::optional<int> index = indexNamed(sources, *announcedLayout))
            takeSwitch(*index);
        return;
    }
    takeLayouts(sources, keyboards_.isEmpty() ? std::nullopt : currentOf(keyboard, sources));
}

void HyprlandKeyboardLayouts::takeEvent(const QString& name, const QString& data) {
    if (name == QLatin1String("configreloaded")) {
        readDevices();
    } else if (name == QLatin1String("activelayout")) {
        // "KEYBOARD,LONG NAME": Hyprland's device names hold no comma, layout names may.
        const qsizetype comma = data.indexOf(u',');
        if (comma < 0) {
            qCWarning(tavrinHyprland) << "Hyprland's activelayout event names no layout; ignored:" << data;
            return;
        }
        // Hyprland announces a new keymap (a reload) the same way as a switch, before "configreloaded":
        // only a list that stayed the same makes it a switch.
        readDevices(data.mid(comma + 1));
    }
}

void HyprlandKeyboardLayouts::switchLayout(int index, std::function<void(int status)> done) {
    if (!ipc_) {
        later([done = std::move(done)] { done(statusUnreachable); });
        return;
    }
    ipc_->request(QByteArrayLiteral("switchxkblayout all ") + QByteArray::number(index),
                  [this, index, done = std::move(done)](std::optional<QByteArray> answer) mutable {
                      if (!answer) {
                          done(statusUnreachable);
                          return;
                      }
                      const QByteArray text = answer->trimmed();
                      if (text == "ok") {
                          done(0);
                      } else if (text == "device not found") {
                          switchEachKeyboard(index, std::move(done)); // before 0.43: no "all"
                      } else {
                          qCWarning(tavrinHyprland).noquote() << "Hyprland did not switch to layout" << index
                                                              << "and said:" << QString::fromUtf8(text);
                          done(statusRefused);
                      }
                  });
}

// One request per keyboard, by the name Hyprland gave it (no spaces or commas: Hyprland replaces them),
// so a name cannot change the command.
void HyprlandKeyboardLayouts::switchEachKeyboard(int index, std::function<void(int status)> done) {
    struct Pending {
        qsizetype waiting;
        int status = 0;
        std::function<void(int)> done;
    };
    if (keyboards_.isEmpty()) {
        later([done = std::move(done)] { done(statusRefused); });
        return;
    }
    const auto pending = std::make_shared<Pending>(Pending{keyboards_.size(), 0, std::move(done)});
    for (const QString& keyboard : std::as_const(keyboards_)) {
        const QByteArray command = "switchxkblayout " + keyboard.toUtf8() + ' ' + QByteArray::number(index);
        ipc_->request(command, [pending, keyboard](std::optional<QByteArray> answer) {
            if (!answer) {
                pending->status = statusUnreachable;
            } else if (answer->trimmed() != "ok") {
                qCWarning(tavrinHyprland).noquote() << "Hyprland did not switch" << keyboard
                                                    << "and said:" << QString::fromUtf8(answer->trimmed());
                if (pending->status == 0)
                    pending->status = statusRefused;
            }
            if (--pending->waiting == 0)
                pending->done(pending->status);
        });
    }
}

void HyprlandKeyboardLayouts::lose(const QString& reason) {
    const bool wasOpen = std::exchange(eventsOpen_, false);
    ++devicesReads_; // a reconnection reads everything again
    goUnknown(reason, wasOpen);
}

void HyprlandKeyboardLayouts::goUnknown(const QString& reason, bool wasReachable) {
    takeLayouts(std::nullopt, std::nullopt);
    if (!wasReachable && !toldUnreachable_) {
        toldUnreachable_ = true;
        printFailure(
            QStringLiteral("Tavrin: cannot reach Hyprland's IPC in %1 (%2); its keyboard layouts are "
                           "off until it answers")
                .arg(ipc_->folder(), reason));
    } else if (wasReachable) {
        toldUnreachable_ = true; // it was there: losing it is no failure of the start
        qCWarning(tavrinHyprland).noquote() << "Hyprland's IPC went away (" + reason + "); connecting again";
    }
}
