#include "platform/linux/kde/KdeKeyboardLayouts.h"

#include "platform/linux/input_methods/DBusCalls.h"
#include "platform/linux/x11/XkbRulesNames.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString layoutsPath = QStringLiteral("/Layouts");
const QString layoutsInterface = QStringLiteral("org.kde.KeyboardLayouts");

// The layouts and variants the user chose, as Plasma's keyboard settings write them and KWin builds its
// keymap from: the same lists an X11 Plasma session hands to setxkbmap. KConfig's lists are
// comma-separated, which QSettings reads the same way.
XkbRulesNames chosenLayouts() {
    const QString path =
        QStandardPaths::locate(QStandardPaths::GenericConfigLocation, QStringLiteral("kxkbrc"));
    if (path.isEmpty())
        return {};
    QSettings kxkbrc(path, QSettings::IniFormat);
    kxkbrc.beginGroup(QStringLiteral("Layout"));
    return XkbRulesNames{kxkbrc.value(QStringLiteral("LayoutList")).toStringList(),
                         kxkbrc.value(QStringLiteral("VariantList")).toStringList()};
}

// getLayoutsList answers a(sss): the layout, the user's label for it and its long name. The layout's
// variant is only in kxkbrc, whose lists are in KWin's order. Where kxkbrc names another layout at that
// place, or none (KWin took its keymap from XKB_DEFAULT_LAYOUT or locale1, or kxkbrc changed without
// KWin reloading it), the layout alone is the id, as an X11 session names a layout without a variant.
// A label is the user's and never part of an id.
std::optional<QList<InputSourceInfo>> sourcesFrom(const QDBusMessage& reply, const XkbRulesNames& chosen) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("a(sss)"))
        return std::nullopt;
    const QDBusArgument argument = reply.arguments().constFirst().value<QDBusArgument>();
    QList<InputSourceInfo> sources;
    argument.beginArray();
    while (!argument.atEnd()) {
        QString layout, label, longName;
        argument.beginStructure();
        argument >> layout >> label >> longName;
        argument.endStructure();
        const int index = int(sources.size());
        const bool isChosen = index < chosen.layouts.size() && chosen.layouts.at(index).trimmed() == layout;
        const std::optional<QString> id =
            isChosen ? chosen.sourceIdForGroup(index) : XkbRulesNames{{layout}, {}}.sourceIdForGroup(0);
        sources.append(InputSourceInfo{longName.isEmpty() ? layout : longName, id,
                                       InputSourceKind::categoryKeyboard, InputSourceKind::typeKeyboardLayout,
                                       true, QVariant(index)});
    }
    argument.endArray();
    return sources;
}
} // namespace

KdeKeyboardLayouts::KdeKeyboardLayouts(const QDBusConnection& sessionBus, QObject* parent)
    : TextInputSources(parent), bus_(sessionBus),
      serviceWatcher_(serviceName, sessionBus, QDBusServiceWatcher::WatchForOwnerChange) {
    bus_.connect(serviceName, layoutsPath, layoutsInterface, QStringLiteral("layoutChanged"), this,
                 SLOT(layoutChanged(uint)));
    bus_.connect(serviceName, layoutsPath, layoutsInterface, QStringLiteral("layoutListChanged"), this,
                 SLOT(layoutListChanged()));
    // KWin restarted: its layouts may be others now, and nobody chose them.
    connect(&serviceWatcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                if (!newOwner.isEmpty())
                    layoutListChanged();
            });
    readList();
    readCurrent();
}

std::optional<InputSourceInfo> KdeKeyboardLayouts::currentSource() {
    if (!sources_ || !current_ || *current_ < 0 || *current_ >= sources_->size())
        return std::nullopt;
    return sources_->at(*current_);
}

std::optional<QList<InputSourceInfo>> KdeKeyboardLayouts::enabledSources() {
    return sources_;
}

void KdeKeyboardLayouts::select(const InputSourceInfo& source, std::function<void(int status)> done) {
    const std::optional<int> index = indexOf(source);
    if (!index) {
        later([done = std::move(done)] { done(-1); });
        return;
    }
    QDBusMessage call = layoutsCall(QStringLiteral("setLayout"));
    call << uint(*index);
    DBusCalls::async(bus_, call, this, [this, done = std::move(done)](const QDBusMessage& reply) {
        const bool isAnswer =
            reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String("b");
        if (isAnswer && reply.arguments().constFirst().toBool()) {
            done(0);
            return;
        }
        readCurrent();
        done(isAnswer ? DBusCalls::statusNotTaken : DBusCalls::failureStatus(reply));
    });
    takeCurrent(index, true);
}

void KdeKeyboardLayouts::layoutChanged(uint index) {
    ++currentGeneration_; // a read under way is older than this
    takeCurrent(int(index), true);
}

void KdeKeyboardLayouts::layoutListChanged() {
    readList();
    readCurrent();
}

void KdeKeyboardLayouts::readList() {
    const std::uint64_t generation = ++listGeneration_;
    DBusCalls::async(bus_, layoutsCall(QStringLiteral("getLayoutsList")), this,
                     [this, generation](const QDBusMessage& reply) {
                         if (generation != listGeneration_)
                             return;
                         // KWin busy at start-up on a loaded machine: nothing else would ask again.
                         if (DBusCalls::isNoReply(reply)) {
                             readList();
                             return;
                         }
                         const bool hadAnswered = hasAnswered();
                         const std::optional<QList<InputSourceInfo>> sources =
                             sourcesFrom(reply, chosenLayouts());
                         if (sources == sources_)
                             return;
                         sources_ = sources;
                         if (hadAnswered)
                             Q_EMIT sourcesRefreshed();
                         else
                             announceFirstAnswers(hadAnswered);
                     });
}

void KdeKeyboardLayouts::readCurrent() {
    const std::uint64_t generation = ++currentGeneration_;
    DBusCalls::async(
        bus_, layoutsCall(QStringLiteral("getLayout")), this, [this, generation](const QDBusMessage& reply) {
            if (generation != currentGeneration_)
                return;
            if (DBusCalls::isNoReply(reply)) {
                readCurrent();
                return;
            }
            const bool isIndex =
                reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String("u");
            const bool hadAnswered = hasAnswered();
            takeCurrent(isIndex ? std::optional<int>(int(reply.arguments().constFirst().toUInt()))
                                : std::nullopt,
                        false);
            announceFirstAnswers(hadAnswered);
        });
}

// A switch is announced as one; anything else learnt about the current layout is a refresh.
void KdeKeyboardLayouts::takeCurrent(std::optional<int> index, bool isSwitch) {
    if (index == current_)
        return;
    current_ = index;
    if (isSwitch)
        QMetaObject::invokeMethod(this, &TextInputSources::selectedSourceChanged, Qt::QueuedConnection);
    else if (hasAnswered())
        Q_EMIT sourcesRefreshed();
}

void KdeKeyboardLayouts::announceFirstAnswers(bool hadAnswered) {
    if (!hadAnswered && hasAnswered())
        Q_EMIT sourcesRefreshed();
}

// The handle is the index the layout had when it was listed; a list changed since then may have moved
// it, so the identifier decides where the two disagree.
std::optional<int> KdeKeyboardLayouts::indexOf(const InputSourceInfo& source) const {
    if (!sources_)
        return std::nullopt;
    bool isNumber = false;
    const int handle = source.handle.toInt(&isNumber);
    if (isNumber && handle >= 0 && handle < sources_->size() &&
        sources_->at(handle).sourceID == source.sourceID)
        return handle;
    for (int index = 0; index < sources_->size(); ++index)
        if (source.sourceID && sources_->at(index).sourceID == source.sourceID)
            return index;
    return std::nullopt;
}

QDBusMessage KdeKeyboardLayouts::layoutsCall(const QString& method) const {
    return QDBusMessage::createMethodCall(serviceName, layoutsPath, layoutsInterface, method);
}
