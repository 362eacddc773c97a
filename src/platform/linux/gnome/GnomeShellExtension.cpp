/*
 * Follows GNOME Shell over the session bus and keeps the last values Tavrin's extension told. The
 * constructor subscribes to the signals, then asks for Tavrin's own bus name and for the Shell's
 * owner. A new owner, or the extension's Ready, starts a round of five asynchronous readings;
 * signals update the same fields in between. `generation_` voids the replies of earlier rounds,
 * and `isAvailable_` decides whether the getters show the fields or nothing. The state is active
 * while the extension is available, else what the Shell's own list of extensions last said.
 */
#include "platform/linux/gnome/GnomeShellExtension.h"

#include "platform/FailureOutput.h"
#include "platform/Logger.h"
#include "platform/linux/input_methods/DBusCalls.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>

namespace {
const QString busService = QStringLiteral("org.freedesktop.DBus");
const QString busPath = QStringLiteral("/org/freedesktop/DBus");
constexpr uint doNotQueue = 4;   // RequestName flag
constexpr uint primaryOwner = 1; // RequestName replies
constexpr uint alreadyOwner = 4;
// The four values of the extension plus the Shell's entry about it. It must equal the number of
// calls readState() starts, since a round ends when this count has run down to zero.
constexpr int readingsPerState = 5;
// The Shell's own list of extensions (gnome-extensions asks it too).
const QString shellPath = QStringLiteral("/org/gnome/Shell");
const QString extensionsInterface = QStringLiteral("org.gnome.Shell.Extensions");
// The Shell's ExtensionState numbers.
constexpr double failedInShell = 3;
constexpr double outOfDateInShell = 4;
constexpr double uninstalledInShell = 99;

// What Tavrin cannot do while its extension does not run; every piece of advice begins with it.
const QString withoutExtension =
    QStringLiteral("so Tavrin cannot follow the active application, the input sources and Caps Lock.");

// All of these go to handleSignal(), which tells them apart by name; one added here without a
// branch there is only logged as unknown.
const QStringList extensionSignals{QStringLiteral("Ready"),
                                   QStringLiteral("Disabled"),
                                   QStringLiteral("FocusChanged"),
                                   QStringLiteral("ApplicationLaunched"),
                                   QStringLiteral("InputSourcesChanged"),
                                   QStringLiteral("CurrentInputSourceChanged"),
                                   QStringLiteral("CapsLockChanged")};

// The replies that mean the Shell runs without the extension's object.
bool meansExtensionMissing(const QDBusMessage& reply) {
    // A reply that is not an error has the type NoError and so gives false.
    const QDBusError::ErrorType type = QDBusError(reply).type();
    return type == QDBusError::UnknownMethod || type == QDBusError::UnknownObject ||
           type == QDBusError::UnknownInterface;
}

QDBusMessage busCall(const QString& method, const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(busService, busPath, busService, method);
    call.setArguments(arguments);
    return call;
}
} // namespace

GnomeShellExtension::GnomeShellExtension(const QDBusConnection& bus, Logger& logger, QObject* parent)
    : ShellExtension(parent), bus_(bus), logger_(logger),
      shellWatcher_(shellService, bus, QDBusServiceWatcher::WatchForOwnerChange) {
    // Without a bus no reply can ever come, so the sources count as answered at once, with nothing
    // to show.
    if (!bus_.isConnected()) {
        printFailure(
            QStringLiteral("GNOME Shell: no D-Bus session bus, so Tavrin cannot reach its Shell extension"));
        hasAnswered_ = true;
        return;
    }
    // Any sender: what does not come from the Shell is logged before it is dropped.
    for (const QString& name : extensionSignals)
        bus_.connect(QString(), objectPath, interfaceName, name, this, SLOT(handleSignal(QDBusMessage)));
    bus_.connect(QString(), shellPath, extensionsInterface, QStringLiteral("ExtensionStateChanged"), this,
                 SLOT(handleExtensionStateChanged(QDBusMessage)));
    connect(&shellWatcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) { shellOwnerChanged(newOwner); });
    // Asked only after the subscriptions above, so that a change following a reply is not missed.
    takeName();
    readShellOwner();
}

// Any one of the three is enough for a focus: an empty id and class with pid 42 is returned, with
// pid 0 it is not.
std::optional<GnomeShellExtension::Window> GnomeShellExtension::focus() const {
    if (!isAvailable_ || (focus_.applicationId.isEmpty() && focus_.windowClass.isEmpty() && focus_.pid == 0))
        return std::nullopt;
    return focus_;
}

QList<GnomeShellExtension::InputSource> GnomeShellExtension::inputSources() const {
    return isAvailable_ ? inputSources_ : QList<InputSource>();
}

int GnomeShellExtension::currentInputSource() const {
    return isAvailable_ ? currentInputSource_ : -1;
}

ShellExtension::State GnomeShellExtension::state() const {
    return state_;
}

bool GnomeShellExtension::isCapsLockOn() const {
    return isAvailable_ && isCapsLockOn_;
}

// False means that nothing was sent and `answered` will not run. With three sources, 0 to 2 are
// sent and 3 is refused. After true, `answered` runs for an error reply as well, once it is
// logged. The current source is not touched here; it changes when the Shell signals the switch.
bool GnomeShellExtension::activateInputSource(int index, std::function<void()> answered) {
    if (!isAvailable_ || index < 0 || index >= inputSources_.size())
        return false;
    QDBusMessage call = extensionCall(QStringLiteral("ActivateInputSource"));
    call.setArguments({uint(index)});
    DBusCalls::async(
        bus_, call, this,
        [this, index, answered = std::move(answered)](const QDBusMessage& reply) {
            if (reply.type() != QDBusMessage::ReplyMessage)
                logger_.log(LogLevel::error,
                            QStringLiteral("GNOME Shell did not switch to input source %1: %2")
                                .arg(index)
                                .arg(reply.errorMessage()));
            answered();
        },
        readTimeoutMs);
    return true;
}

// Addressed to the owner's unique name, not the well-known one, so a call meant for one Shell
// process never lands at its successor.
QDBusMessage GnomeShellExtension::extensionCall(const QString& method) const {
    return QDBusMessage::createMethodCall(shellOwner_, objectPath, interfaceName, method);
}

void GnomeShellExtension::handleSignal(const QDBusMessage& message) {
    const QString member = message.member();
    const QString sender = message.service();
    // Signals carry the sender's unique name, the same form as `shellOwner_`. Those that come
    // before the owner is known are dropped too; the readings that start with the owner make up
    // for them.
    if (shellOwner_.isEmpty() || sender != shellOwner_) {
        // Logged once per sender and signal: a flood must not flood the log too.
        const QString forgery = QStringLiteral("%1 %2").arg(sender, member);
        if (!reportedForgers_.contains(forgery)) {
            reportedForgers_.insert(forgery);
            logger_.log(LogLevel::error,
                        QStringLiteral("Ignored %1 from %2: only GNOME Shell (%3) may send it")
                            .arg(member, sender,
                                 shellOwner_.isEmpty() ? QStringLiteral("not running") : shellOwner_));
        }
        return;
    }
    // Checked along with the name because the branches index the arguments without looking at
    // their number. A known name with another signature falls through to the last branch and is
    // logged.
    const QString signature = message.signature();
    const QList<QVariant> arguments = message.arguments();
    if (member == u"Ready") {
        // Starts a fresh round, which also voids replies still on their way from before the
        // extension was ready.
        readState();
    } else if (member == u"Disabled") {
        forget();
        setAvailable(false);
    } else if (member == u"FocusChanged" && signature == u"ssui") {
        // A well-formed signal proves that the extension runs. It is made available before the
        // values are taken, so that whoever hears focusChanged() gets the new focus from focus()
        // and not nothing; the branches below do the same.
        setAvailable(true);
        takeFocus(arguments);
    } else if (member == u"ApplicationLaunched" && signature == u"ssu") {
        setAvailable(true);
        // This signal carries three values, so the window's fourth field is set to -1. The launch
        // is passed on without being stored.
        Q_EMIT applicationLaunched(
            Window{arguments.at(0).toString(), arguments.at(1).toString(), arguments.at(2).toUInt(), -1});
    } else if (member == u"InputSourcesChanged" && signature == u"a(sss)") {
        setAvailable(true);
        takeInputSources(arguments.constFirst());
        Q_EMIT inputSourcesRefreshed();
    } else if (member == u"CurrentInputSourceChanged" && signature == u"i") {
        setAvailable(true);
        // True marks a switch; the same value from a reading in readState() is passed with false.
        takeCurrentInputSource(arguments.constFirst().toInt(), true);
    } else if (member == u"CapsLockChanged" && signature == u"b") {
        setAvailable(true);
        takeCapsLock(arguments.constFirst().toBool());
    } else {
        logger_.log(LogLevel::error,
                    QStringLiteral("Ignored %1 (%2) from GNOME Shell: not a signal Tavrin knows")
                        .arg(member, signature));
    }
}

void GnomeShellExtension::handleExtensionStateChanged(const QDBusMessage& message) {
    // The signature is tested before the first argument is read, so a message without arguments
    // never gets that far.
    if (shellOwner_.isEmpty() || message.service() != shellOwner_ || message.signature() != u"sa{sv}" ||
        message.arguments().constFirst().toString() != extensionUuid)
        return; // about another extension, or not from the Shell: nothing Tavrin acts on
    takeExtensionInfo(message.arguments().at(1));
    updateState();
}

void GnomeShellExtension::takeName() {
    // The flag makes the bus refuse at once instead of queueing Tavrin behind another owner. A
    // reply that Tavrin already owns the name counts as success. A refusal is only printed, and
    // the readings go on without the name.
    DBusCalls::async(
        bus_, busCall(QStringLiteral("RequestName"), {tavrinService, doNotQueue}), this,
        [this](const QDBusMessage& reply) {
            const bool owned = reply.type() == QDBusMessage::ReplyMessage && reply.signature() == u"u" &&
                               (reply.arguments().constFirst().toUInt() == primaryOwner ||
                                reply.arguments().constFirst().toUInt() == alreadyOwner);
            if (!owned)
                printFailure(QStringLiteral("GNOME Shell: another program owns %1 on the session bus, "
                                            "so Tavrin's Shell extension will not follow the Shell")
                                 .arg(tavrinService));
        },
        readTimeoutMs);
}

void GnomeShellExtension::readShellOwner() {
    DBusCalls::async(
        bus_, busCall(QStringLiteral("GetNameOwner"), {shellService}), this,
        [this](const QDBusMessage& reply) {
            const std::optional<QString> owner = DBusCalls::singleString(reply);
            if (!owner)
                printFailure(QStringLiteral("GNOME Shell is not on the session bus; Tavrin waits for it"));
            // A failed lookup is passed on as an empty owner, which completes the first answer
            // instead of leaving everyone waiting for it.
            shellOwnerChanged(owner.value_or(QString()));
        },
        readTimeoutMs);
}

void GnomeShellExtension::shellOwnerChanged(const QString& owner) {
    // The lookup and the watcher may both tell the same owner; the second is ignored once a round
    // is running or an answer was given. An empty owner at the start equals the empty
    // `shellOwner_` but still passes, because nothing has been answered yet.
    if (owner == shellOwner_ && (hasAnswered_ || pendingReadings_ > 0))
        return;
    shellOwner_ = owner;
    if (!owner.isEmpty()) {
        readState();
        return;
    }
    // Replies still on their way from the Shell that left no longer match, so they neither store
    // anything nor count.
    ++generation_;
    pendingReadings_ = 0;
    // Without a Shell nothing is known about the extension, so the state goes back to unknown.
    stateInShell_.reset();
    forget();
    setAvailable(false);
    finishReading();
    // Needed even after setAvailable(), which returns early when the extension was already
    // unavailable and would leave the old state standing.
    updateState();
}

void GnomeShellExtension::readState() {
    // If Ready comes while three replies of round 1 are due, this makes it round 2 and the count
    // starts again at five; those three are then ignored.
    const quint64 generation = ++generation_;
    pendingReadings_ = readingsPerState;
    read(QStringLiteral("GetFocus"), QStringLiteral("ssui"), generation,
         [this](const QDBusMessage& reply) { takeFocus(reply.arguments()); });
    read(QStringLiteral("GetInputSources"), QStringLiteral("a(sss)"), generation,
         [this](const QDBusMessage& reply) {
             takeInputSources(reply.arguments().constFirst());
             Q_EMIT inputSourcesRefreshed();
         });
    read(QStringLiteral("GetCurrentInputSource"), QStringLiteral("i"), generation,
         [this](const QDBusMessage& reply) {
             // False because learning the current source is not a switch by anyone.
             takeCurrentInputSource(reply.arguments().constFirst().toInt(), false);
         });
    read(QStringLiteral("GetCapsLock"), QStringLiteral("b"), generation,
         [this](const QDBusMessage& reply) { takeCapsLock(reply.arguments().constFirst().toBool()); });
    // This one asks the Shell's own object, which can answer even when the extension's object does
    // not exist.
    readExtensionInfo(generation);
}

// Replies are taken one by one as they come, like the signals between them: a reply always tells what
// was true when the Shell answered, which is no older than the signals before it.
void GnomeShellExtension::read(const QString& method, const QString& signature, quint64 generation,
                               const std::function<void(const QDBusMessage&)>& take) {
    const QDBusMessage call = extensionCall(method);
    DBusCalls::async(
        bus_, call, this,
        [this, signature, generation, take](const QDBusMessage& reply) {
            // readingDone() calls one of the two callbacks before it returns, so the inner lambda
            // may hold `take` by reference.
            readingDone(
                generation, reply, signature,
                [this, &take](const QDBusMessage& answer) {
                    // As with signals, a well-formed reply proves that the extension runs, and
                    // listeners must find the getters open when `take` emits.
                    setAvailable(true);
                    take(answer);
                },
                [this](const QDBusMessage& failure) { readingFailed(failure); });
        },
        readTimeoutMs);
}

// Success here does not make the extension available, since the Shell also describes extensions it
// does not run.
void GnomeShellExtension::readExtensionInfo(quint64 generation) {
    QDBusMessage call = QDBusMessage::createMethodCall(shellOwner_, shellPath, extensionsInterface,
                                                       QStringLiteral("GetExtensionInfo"));
    call.setArguments({extensionUuid});
    DBusCalls::async(
        bus_, call, this,
        [this, generation](const QDBusMessage& reply) {
            readingDone(
                generation, reply, QStringLiteral("a{sv}"),
                [this](const QDBusMessage& answer) { takeExtensionInfo(answer.arguments().constFirst()); },
                [this](const QDBusMessage& failure) {
                    // The last known entry is kept; a failure here says nothing about whether the
                    // extension runs.
                    logger_.log(
                        LogLevel::error,
                        QStringLiteral("GNOME Shell did not tell whether it has Tavrin's extension: %1")
                            .arg(failure.errorMessage()));
                });
        },
        readTimeoutMs);
}

void GnomeShellExtension::readingDone(quint64 generation, const QDBusMessage& reply, const QString& signature,
                                      const std::function<void(const QDBusMessage&)>& take,
                                      const std::function<void(const QDBusMessage&)>& failed) {
    // A reply of an older round must not reach the count below, which belongs to the current one.
    if (generation != generation_)
        return;
    // The signature check lets `take` read the arguments without testing them again.
    if (reply.type() == QDBusMessage::ReplyMessage && reply.signature() == signature)
        take(reply);
    else
        failed(reply);
    // Failures count like successes, so a round ends even when all five calls fail.
    if (--pendingReadings_ == 0)
        finishReading();
    // takeExtensionInfo() only stores what it learned; this call brings it into the state.
    updateState();
}

// Only an error that says the object is missing clears the values. After another failure, such as
// a timeout, the extension may well be running, so the values and the availability stay and the
// failure is logged.
void GnomeShellExtension::readingFailed(const QDBusMessage& reply) {
    if (meansExtensionMissing(reply)) {
        forget();
        setAvailable(false);
    } else {
        logger_.log(LogLevel::error, QStringLiteral("GNOME Shell gave no reading of Tavrin's extension: %1")
                                         .arg(reply.type() == QDBusMessage::ErrorMessage
                                                  ? reply.errorMessage()
                                                  : QStringLiteral("a reply of the wrong shape")));
    }
}

void GnomeShellExtension::takeExtensionInfo(const QVariant& argument) {
    const QVariantMap info = qdbus_cast<QVariantMap>(argument);
    // An entry without a number here reads 0 and ends up as disabled.
    const double state = info.value(QStringLiteral("state")).toDouble();
    // Cleared first, so that the reason for an earlier failure does not outlive it.
    failure_.clear();
    // The Shell answers an unknown uuid with an empty list.
    if (info.isEmpty() || state == uninstalledInShell) {
        stateInShell_ = State::notInstalled;
    } else if (state == outOfDateInShell) {
        stateInShell_ = State::outOfDate;
    } else if (state == failedInShell) {
        stateInShell_ = State::failed;
        failure_ = info.value(QStringLiteral("error")).toString();
    } else {
        // Every other number lands here, that of a running extension included. That does no harm
        // to the state, since updateState() looks at this value only while the extension is
        // unavailable.
        stateInShell_ = State::disabled;
    }
}

void GnomeShellExtension::finishReading() {
    if (hasAnswered_)
        return;
    hasAnswered_ = true;
    // Told once in this object's life, even when no source was found, so that whoever waits for
    // the first answer can go on.
    Q_EMIT inputSourcesRefreshed();
}

void GnomeShellExtension::setAvailable(bool available) {
    if (isAvailable_ == available)
        return;
    // Set before the signal, so that listeners asking the getters already see the effect.
    isAvailable_ = available;
    Q_EMIT availabilityChanged();
    updateState();
}

void GnomeShellExtension::updateState() {
    // Availability outranks the Shell's entry. With neither, as before the first replies, the
    // state is unknown.
    const State state = isAvailable_ ? State::active : stateInShell_.value_or(State::unknown);
    if (state == state_)
        return;
    // Stored before the next two calls: printAdvice() reads it, and so may listeners of the
    // signal.
    state_ = state;
    printAdvice();
    Q_EMIT stateChanged();
}

void GnomeShellExtension::forget() {
    // Noted before the reset, so that focusChanged() is emitted only if there was a focus to lose,
    // and after the other fields are cleared as well.
    const bool hadFocus = focus_ != Window{};
    focus_ = {};
    inputSources_.clear();
    currentInputSource_ = -1;
    takeCapsLock(false);
    if (hadFocus)
        Q_EMIT focusChanged();
    Q_EMIT inputSourcesRefreshed();
}

void GnomeShellExtension::takeCapsLock(bool isOn) {
    // A reading that repeats what a signal already told stays silent.
    if (isOn == isCapsLockOn_)
        return;
    isCapsLockOn_ = isOn;
    Q_EMIT capsLockChanged();
}

// Needs all four arguments; both callers have checked the signature "ssui" by then.
void GnomeShellExtension::takeFocus(const QList<QVariant>& arguments) {
    const Window focus{arguments.at(0).toString(), arguments.at(1).toString(), arguments.at(2).toUInt(),
                       arguments.at(3).toInt()};
    if (focus == focus_)
        return;
    focus_ = focus;
    Q_EMIT focusChanged();
}

// Replaces the whole list and emits nothing; the callers emit inputSourcesRefreshed() afterwards.
// The current index is left alone, as it arrives on its own.
void GnomeShellExtension::takeInputSources(const QVariant& argument) {
    // Qt hands over an array of structures still packed, so it is unpacked by hand, with the three
    // strings read in the order they were sent.
    const auto array = qvariant_cast<QDBusArgument>(argument);
    QList<InputSource> sources;
    array.beginArray();
    while (!array.atEnd()) {
        InputSource source;
        array.beginStructure();
        array >> source.type >> source.id >> source.displayName;
        array.endStructure();
        sources.append(source);
    }
    array.endArray();
    inputSources_ = sources;
}

void GnomeShellExtension::takeCurrentInputSource(int index, bool isSwitch) {
    // Whichever of signal and reading comes first decides what is emitted: after a signal moved 0
    // to 2, a reading of 2 adds nothing.
    if (index == currentInputSource_)
        return;
    currentInputSource_ = index;
    if (isSwitch)
        Q_EMIT inputSourceSwitched();
    else
        Q_EMIT inputSourcesRefreshed();
}

void GnomeShellExtension::printAdvice() {
    // Each state is advised about once in this object's life, so an extension that goes off and on
    // again does not repeat its line.
    if (state_ == State::active || state_ == State::unknown || advisedStates_.contains(state_))
        return;
    advisedStates_.insert(state_);
    const QString enable = QStringLiteral("`gnome-extensions enable %1`").arg(extensionUuid);
    QString advice;
    switch (state_) {
    case State::disabled:
        advice =
            QStringLiteral("is not enabled, %1 Enable it with %2 (on Wayland a newly installed extension "
                           "is seen after the next login).")
                .arg(withoutExtension, enable);
        break;
    case State::notInstalled:
        advice = QStringLiteral("is not installed, %1 Install it with Tavrin, log in again (on Wayland the "
                                "Shell sees a new extension only then) and enable it with %2.")
                     .arg(withoutExtension, enable);
        break;
    case State::outOfDate:
        advice =
            QStringLiteral("was not made for this version of GNOME Shell and the Shell will not run it, %1 "
                           "Enabling it cannot help: update Tavrin to a version made for this GNOME Shell "
                           "and log in again.")
                .arg(withoutExtension);
        break;
    case State::failed:
        // The Shell's error may span several lines; simplified() brings it onto one, as the
        // message asks users to report this line.
        advice = QStringLiteral("failed in the Shell (%1), %2 The Shell tries it again at the next login; "
                                "please report this line with Tavrin's version.")
                     .arg(failure_.isEmpty() ? QStringLiteral("no reason given") : failure_.simplified(),
                          withoutExtension);
        break;
    case State::active:
    case State::unknown:
        return;
    }
    printFailure(QStringLiteral("GNOME Shell: Tavrin's extension ") + advice);
}
