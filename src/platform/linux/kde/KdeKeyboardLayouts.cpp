#include "platform/linux/kde/KdeKeyboardLayouts.h"

#include "platform/linux/input_methods/DBusCalls.h"

#include <QDBusArgument>
#include <QDBusMessage>

namespace {
const QString layoutsPath = QStringLiteral("/Layouts");
const QString layoutsInterface = QStringLiteral("org.kde.KeyboardLayouts");

QString sourceIdOf(const QString& layout, const QString& variant) {
    if (variant.isEmpty())
        return QStringLiteral("xkb:") + layout;
    return QStringLiteral("xkb:%1(%2)").arg(layout, variant);
}

// getLayoutsList answers a(sss): short name, variant, long name.
std::optional<QList<InputSourceInfo>> sourcesFrom(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("a(sss)"))
        return std::nullopt;
    const QDBusArgument argument = reply.arguments().constFirst().value<QDBusArgument>();
    QList<InputSourceInfo> sources;
    argument.beginArray();
    while (!argument.atEnd()) {
        QString layout, variant, longName;
        argument.beginStructure();
        argument >> layout >> variant >> longName;
        argument.endStructure();
        sources.append(InputSourceInfo{longName.isEmpty() ? layout : longName, sourceIdOf(layout, variant),
                                       InputSourceKind::categoryKeyboard, InputSourceKind::typeKeyboardLayout,
                                       true, QVariant(int(sources.size()))});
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
                         const std::optional<QList<InputSourceInfo>> sources = sourcesFrom(reply);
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
