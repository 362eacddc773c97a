/*
 * Keeps a local picture of the daemon's current group and current input method, filled by
 * asynchronous replies. The list comes from three chained questions: the group's name, its
 * members, then the details of the available input methods. The current name comes from the poll,
 * a requested reading or the reading back after a selection, and passes through takeCurrent(),
 * which decides what is announced. Two generation counters, one for the list and one for the
 * current name, keep late replies from overwriting newer state.
 */
#include "platform/linux/input_methods/Fcitx5InputSources.h"

#include "platform/linux/input_methods/DBusCalls.h"

#include <QDBusArgument>
#include <QDBusMessage>

namespace {
constexpr char controllerPath[] = "/controller";
constexpr char controllerInterface[] = "org.fcitx.Fcitx.Controller1";

InputSourceInfo sourceFor(const QString& uniqueName, const QString& name) {
    // The prefix alone decides the type: "keyboard-us" is a layout, "pinyin" an input mode. The
    // unique name serves as both source ID and handle, so select() finds the same name in either.
    const bool isKeyboardLayout = uniqueName.startsWith(QLatin1String("keyboard-"));
    return InputSourceInfo{name.isEmpty() ? std::nullopt : std::optional(name),
                           uniqueName,
                           InputSourceKind::categoryKeyboard,
                           isKeyboardLayout ? InputSourceKind::typeKeyboardLayout
                                            : InputSourceKind::typeKeyboardInputMode,
                           true,
                           uniqueName};
}

// InputMethodGroupInfo: (layout, a(unique name, layout)) -> the unique names in order.
std::optional<QStringList> groupItems(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("sa(ss)"))
        return std::nullopt;
    // Argument 0 is the group's layout; the array of members is argument 1.
    const auto items = qvariant_cast<QDBusArgument>(reply.arguments().at(1));
    QStringList names;
    items.beginArray();
    while (!items.atEnd()) {
        QString uniqueName, layout;
        items.beginStructure();
        // The layout is not used, but it is read to keep to the structure's fields.
        items >> uniqueName >> layout;
        items.endStructure();
        names.append(uniqueName);
    }
    items.endArray();
    return names;
}

// AvailableInputMethods: a(unique name, name, native name, icon, label, language code, configurable).
std::optional<QHash<QString, InputSourceInfo>> availableInputMethods(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("a(ssssssb)"))
        return std::nullopt;
    const auto entries = qvariant_cast<QDBusArgument>(reply.arguments().constFirst());
    QHash<QString, InputSourceInfo> result;
    entries.beginArray();
    while (!entries.atEnd()) {
        QString uniqueName, name, nativeName, icon, label, languageCode;
        bool configurable = false;
        entries.beginStructure();
        // The fields have to be read in the order of the signature, although just the first two
        // are kept.
        entries >> uniqueName >> name >> nativeName >> icon >> label >> languageCode >> configurable;
        entries.endStructure();
        result.insert(uniqueName, sourceFor(uniqueName, name));
    }
    entries.endArray();
    return result;
}
} // namespace

Fcitx5InputSources::Fcitx5InputSources(MainQueue& queue, const QDBusConnection& bus, bool inputWakesPoll,
                                       QObject* parent)
    : FrameworkInputSources(parent), bus_(bus) {
    bus_.connect(serviceName, QString::fromLatin1(controllerPath), QString::fromLatin1(controllerInterface),
                 QStringLiteral("InputMethodGroupsChanged"), this, SLOT(refreshList()));
    refreshList();
    // The list has been asked for by now, so a first poll finds listPending_ set and does not ask
    // for it again.
    poll_ = std::make_unique<WakeablePoll>(
        queue, [this] { pollCurrent(); }, inputWakesPoll);
}

std::optional<InputSourceInfo> Fcitx5InputSources::currentSource() {
    // An empty name is a valid reading, so hasReadCurrent() is true for it, yet there is no source
    // to return.
    if (!current_ || current_->isEmpty())
        return std::nullopt;
    return describe(*current_);
}

void Fcitx5InputSources::selectEnabled(const QString& uniqueName, std::function<void(int status)> done) {
    ++readingGeneration_; // a poll answered before the switch must not undo it
    DBusCalls::async(
        bus_, controllerCall(QStringLiteral("SetCurrentIM"), {uniqueName}), this,
        [this, uniqueName, done = std::move(done)](const QDBusMessage& reply) mutable {
            // An accepted call is not yet a success: readBack() takes over `done` and calls it
            // with the final status.
            if (reply.type() != QDBusMessage::ReplyMessage)
                done(DBusCalls::failureStatus(reply));
            else
                readBack(uniqueName, std::move(done));
        },
        DBusCalls::selectTimeoutMs);
}

void Fcitx5InputSources::readBack(const QString& selected, std::function<void(int status)> done) {
    // fcitx5 ignores a name it does not know without a word: only reading back tells.
    DBusCalls::async(bus_, controllerCall(QStringLiteral("CurrentInputMethod")), this,
                     [this, selected, done = std::move(done)](const QDBusMessage& reply) {
                         const std::optional<QString> now = DBusCalls::singleString(reply);
                         if (!now) {
                             done(DBusCalls::failureStatus(reply));
                             return;
                         }
                         // A poll asked while the switch was under way may still answer from before it.
                         ++readingGeneration_;
                         // The new name is taken before `done` runs, so a caller that asks
                         // currentSource() from there gets the answer just read.
                         takeCurrent(*now);
                         // If "pinyin" was selected and "keyboard-us" is read back, the status is
                         // statusNotTaken (-2), and "keyboard-us" is what has been taken as
                         // current.
                         done(*now == selected ? 0 : DBusCalls::statusNotTaken);
                     });
}

void Fcitx5InputSources::readCurrentSource(std::function<void(std::optional<InputSourceInfo>)> done) {
    DBusCalls::async(
        bus_, controllerCall(QStringLiteral("CurrentInputMethod")), this,
        [this, generation = readingGeneration_, done = std::move(done)](const QDBusMessage& reply) {
            const std::optional<QString> now = DBusCalls::singleString(reply);
            // A selection made since the question wins: asked at generation 4 and answered at 5,
            // the reply leaves current_ alone. The caller still gets what the daemon said.
            if (now && generation == readingGeneration_)
                takeCurrent(*now);
            done(now && !now->isEmpty() ? std::optional(describe(*now)) : std::nullopt);
        });
}

QDBusMessage Fcitx5InputSources::controllerCall(const QString& method, const QVariantList& arguments) const {
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, QString::fromLatin1(controllerPath),
                                                       QString::fromLatin1(controllerInterface), method);
    call.setArguments(arguments);
    return call;
}

void Fcitx5InputSources::refreshList() {
    // Each refresh starts a new chain, and its generation travels through all three questions. A
    // second change of groups midway thus makes the older chain stop at its next reply.
    const quint64 generation = askForList();
    listPending_ = true;
    DBusCalls::async(bus_, controllerCall(QStringLiteral("CurrentInputMethodGroup")), this,
                     [this, generation](const QDBusMessage& reply) {
                         // An outdated chain leaves listPending_ as it is, since the flag now
                         // belongs to the newer chain.
                         if (!isLatestList(generation))
                             return;
                         if (const auto group = DBusCalls::singleString(reply))
                             readGroup(*group, generation);
                         else
                             listPending_ = false;
                     });
}

void Fcitx5InputSources::readGroup(const QString& group, quint64 generation) {
    DBusCalls::async(bus_, controllerCall(QStringLiteral("InputMethodGroupInfo"), {group}), this,
                     [this, generation](const QDBusMessage& reply) {
                         if (!isLatestList(generation))
                             return;
                         // The group's reply gives just unique names and their order; the display
                         // names come with the next question.
                         if (const auto items = groupItems(reply))
                             readAvailable(*items, generation);
                         else
                             listPending_ = false;
                     });
}

void Fcitx5InputSources::readAvailable(const QStringList& groupOrder, quint64 generation) {
    DBusCalls::async(bus_, controllerCall(QStringLiteral("AvailableInputMethods")), this,
                     [this, groupOrder, generation](const QDBusMessage& reply) {
                         if (!isLatestList(generation))
                             return;
                         // This is the chain's last reply, so nothing is pending any more, whether
                         // or not it can be read.
                         listPending_ = false;
                         const auto available = availableInputMethods(reply);
                         if (!available)
                             return;
                         // The details must be in place before takeEnabled(), which emits
                         // sourcesRefreshed: a listener that asks for the sources right then gets
                         // their display names.
                         known_ = *available;
                         takeEnabled(groupOrder);
                     });
}

void Fcitx5InputSources::pollCurrent() {
    // Without listPending_ each poll would begin another chain and so outdate the one under way;
    // with a slow daemon no chain might ever finish.
    if (!hasEnabledList() && !listPending_) // the daemon was not ready for the first question
        refreshList();
    if (pollPending_) // a daemon that is slow to answer gets no second question
        return;
    pollPending_ = true;
    static const QByteArray service = serviceName.toLatin1();
    pollBus_.callForString(service.constData(), controllerPath, controllerInterface, "CurrentInputMethod",
                           DBusCalls::replyTimeoutMs,
                           [this, generation = readingGeneration_](const std::optional<QString>& uniqueName) {
                               // The flag is cleared even when the reading failed or is outdated,
                               // since a flag left set would stop the polling for good.
                               pollPending_ = false;
                               // The generation was captured when the question was sent, so a
                               // selection or its reading back in the meantime makes this name too
                               // old to use.
                               if (uniqueName && generation == readingGeneration_)
                                   takeCurrent(*uniqueName);
                           });
}

void Fcitx5InputSources::takeCurrent(const QString& uniqueName) {
    // Before the first reading current_ holds no value and equals no name, not even an empty one,
    // so the first reading always gets past this test.
    if (current_ == uniqueName)
        return;
    const bool isFirstReading = !current_;
    // The name is stored before either signal, so a listener that calls currentSource() sees the
    // new one.
    current_ = uniqueName;
    // A change has just been found, by whichever way it was read, so the poll is told to stay
    // busy.
    poll_->keepBusy();
    if (isFirstReading)
        Q_EMIT sourcesRefreshed(); // what was current before, not a switch
    else
        Q_EMIT selectedSourceChanged();
}

InputSourceInfo Fcitx5InputSources::describe(const QString& uniqueName) const {
    if (const auto known = known_.constFind(uniqueName); known != known_.cend())
        return *known;
    // A name can be current before the details have arrived, or be absent from them. It still gets
    // a usable source, with its kind taken from the prefix but without a display name.
    return sourceFor(uniqueName, {});
}
