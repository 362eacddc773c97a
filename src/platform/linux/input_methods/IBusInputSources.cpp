/*
 * Keeps a local picture of IBus's preloaded engines and its global engine, answers from it at
 * once, and refreshes it through asynchronous D-Bus calls and signals. The list takes two calls:
 * refreshList() reads the engine names from the configuration service, then readEngines() has the
 * daemon describe them and passes their order to takeEnabled(), both under one generation number.
 * The current engine arrives through readGlobalEngine() or the GlobalEngineChanged signal, and
 * takeCurrent() announces it only when the name differs. Both paths fill known_, from which
 * describe() takes the long names.
 */
#include "platform/linux/input_methods/IBusInputSources.h"

#include "platform/linux/input_methods/DBusCalls.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {
const QString ibusPath = QStringLiteral("/org/freedesktop/IBus");
const QString ibusInterface = QStringLiteral("org.freedesktop.IBus");
const QString configService = QStringLiteral("org.freedesktop.IBus.Config");
const QString configPath = QStringLiteral("/org/freedesktop/IBus/Config");
const QString configInterface = QStringLiteral("org.freedesktop.IBus.Config");
const QString generalSection = QStringLiteral("general");
const QString preloadEnginesKey = QStringLiteral("preload-engines");

// The value of preload-engines: a string array inside a variant.
std::optional<QStringList> stringList(const QVariant& value) {
    // Accepts the value with or without its variant wrapper, so the checks below see the same
    // thing either way.
    const QVariant inner = value.metaType() == QMetaType::fromType<QDBusVariant>()
                               ? qvariant_cast<QDBusVariant>(value).variant()
                               : value;
    if (inner.metaType() == QMetaType::fromType<QStringList>())
        return inner.toStringList();
    if (inner.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const auto argument = qvariant_cast<QDBusArgument>(inner);
    // The element type is checked before streaming, so an array of anything but strings gives no
    // reading. An empty "as" does give one: an empty list, which refreshList() still passes on.
    if (argument.currentSignature() != QLatin1String("as"))
        return std::nullopt;
    QStringList names;
    argument >> names;
    return names;
}
} // namespace

IBusInputSources::IBusInputSources(const QDBusConnection& ibusBus, QObject* parent)
    : FrameworkInputSources(parent), bus_(ibusBus),
      configWatcher_(configService, ibusBus, QDBusServiceWatcher::WatchForRegistration) {
    // ibus-daemon starts its configuration service a moment after itself.
    connect(&configWatcher_, &QDBusServiceWatcher::serviceRegistered, this, &IBusInputSources::refreshList);
    // The subscriptions come before the first reads, so a change made in between still arrives as
    // a signal. SLOT() names the slots as text: renaming one, or changing its parameters, compiles
    // but breaks the connection at run time.
    bus_.connect(serviceName, ibusPath, ibusInterface, QStringLiteral("GlobalEngineChanged"), this,
                 SLOT(globalEngineChanged(QString)));
    bus_.connect(serviceName, ibusPath, ibusInterface, QStringLiteral("RegistryChanged"), this,
                 SLOT(refreshList()));
    bus_.connect(configService, configPath, configInterface, QStringLiteral("ValueChanged"), this,
                 SLOT(configValueChanged(QString, QString, QDBusVariant)));
    refreshList();
    readGlobalEngine();
}

std::optional<InputSourceInfo> IBusInputSources::currentSource() {
    // Empty stands both for "not read yet" and for "no engine chosen"; hasReadCurrent_ tells the
    // two apart.
    if (current_.isEmpty())
        return std::nullopt;
    return describe(current_);
}

void IBusInputSources::selectEnabled(const QString& engineName, std::function<void(int status)> done) {
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, ibusPath, ibusInterface,
                                                       QStringLiteral("SetGlobalEngine"));
    call.setArguments({engineName});
    DBusCalls::async(
        bus_, call, this,
        [this, done = std::move(done)](const QDBusMessage& reply) mutable {
            // IBus refuses an engine it does not know.
            if (reply.type() != QDBusMessage::ReplyMessage) {
                done(DBusCalls::failureStatus(reply));
                return;
            }
            // ibus-daemon answers before it announces the switch, and on a busy machine the notice can
            // come well after the answer: the engine it reports next is what the switch left current.
            // (Taking the name from the call instead would let the notice of an earlier switch, still
            // on its way, undo it for a moment.)
            readGlobalEngine([done = std::move(done)] { done(0); });
        },
        DBusCalls::selectTimeoutMs);
}

void IBusInputSources::refreshList() {
    // Taken before the call goes out, so that overlapping refreshes settle on the newest. With
    // questions 1 and 2 both under way the latest is 2, and the answer to 1 is dropped whichever
    // comes first.
    const quint64 generation = askForList();
    QDBusMessage call = QDBusMessage::createMethodCall(configService, configPath, configInterface,
                                                       QStringLiteral("GetValue"));
    call.setArguments({generalSection, preloadEnginesKey});
    DBusCalls::async(bus_, call, this, [this, generation](const QDBusMessage& reply) {
        if (!isLatestList(generation))
            return;
        // The signature "v" also means there is exactly one argument, which constFirst() relies
        // on: it must not be called on an empty list.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("v"))
            return; // the configuration service is not up yet: its arrival brings a refresh
        if (const auto names = stringList(reply.arguments().constFirst()))
            readEngines(*names, generation);
    });
}

void IBusInputSources::readEngines(const QStringList& names, quint64 generation) {
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, ibusPath, ibusInterface,
                                                       QStringLiteral("GetEnginesByNames"));
    call.setArguments({names});
    DBusCalls::async(bus_, call, this, [this, generation](const QDBusMessage& reply) {
        // Checked again because a newer refresh may have begun while this second call was under
        // way.
        if (!isLatestList(generation) || reply.type() != QDBusMessage::ReplyMessage ||
            reply.signature() != QLatin1String("av"))
            return;
        const auto descriptions = IBusEngineDescription::listFromVariant(reply.arguments().constFirst());
        if (!descriptions)
            return;
        // The order is built from the reply, not from `names`, so an engine that came back without
        // a usable description is not listed. Entries in known_ are added or replaced but not
        // removed, and they go in before takeEnabled() announces the list, so listeners already
        // get the long names.
        QStringList order;
        for (const IBusEngineDescription& description : *descriptions) {
            known_.insert(description.name, description);
            order.append(description.name);
        }
        takeEnabled(order);
    });
}

void IBusInputSources::readGlobalEngine(std::function<void()> then) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        serviceName, ibusPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call.setArguments({ibusInterface, QStringLiteral("GlobalEngine")});
    DBusCalls::async(bus_, call, this, [this, then = std::move(then)](const QDBusMessage& reply) {
        // Remembered before the flag is set, because the two cases below announce differently. An
        // error reply counts as a reading too, so hasAnswered() does not have to wait for an
        // engine to be chosen.
        const bool isFirstReading = !hasReadCurrent_;
        hasReadCurrent_ = true;
        // IBus answers with an error while no engine has been chosen: that is no current source.
        const auto description =
            reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String("v")
                ? IBusEngineDescription::fromVariant(reply.arguments().constFirst())
                : std::nullopt;
        if (description)
            known_.insert(description->name, *description);
        if (isFirstReading) {
            // Set directly rather than through takeCurrent(), which would announce a switch.
            if (description)
                current_ = description->name;
            // Sent even without a description, since hasReadCurrent() has just become true. A
            // later reading that fails changes nothing and announces nothing.
            Q_EMIT sourcesRefreshed(); // what was current before: not a switch
        } else if (description) {
            takeCurrent(description->name);
        }
        // Runs last, so the caller finds current_ already updated: a selection's `done` can ask
        // for currentSource() and get the engine just read.
        if (then)
            then();
    });
}

void IBusInputSources::globalEngineChanged(const QString& engineName) {
    if (known_.contains(engineName))
        takeCurrent(engineName);
    else // not an enabled engine: the switch is told once its name is in
        readGlobalEngine();
}

void IBusInputSources::configValueChanged(const QString& section, const QString& name, const QDBusVariant&) {
    // ibus-dconf announces the key with underscores for dashes.
    if (section == generalSection && QString(name).replace(u'_', u'-') == preloadEnginesKey)
        refreshList();
}

void IBusInputSources::takeCurrent(const QString& engineName) {
    // A selection can be heard of twice, from the reading after it and from the signal. Whichever
    // comes first announces it, and the other stops here.
    if (current_ == engineName)
        return;
    current_ = engineName;
    Q_EMIT selectedSourceChanged();
}

InputSourceInfo IBusInputSources::describe(const QString& engineName) const {
    const auto known = known_.constFind(engineName);
    // The prefix alone decides the type: "xkb:us::eng" is a keyboard layout, "libpinyin" an input
    // mode. An engine missing from known_, or one with an empty long name, is still described,
    // only without a display name.
    const bool isKeyboardLayout = engineName.startsWith(QLatin1String("xkb:"));
    return InputSourceInfo{
        known != known_.cend() && !known->longName.isEmpty() ? std::optional(known->longName) : std::nullopt,
        engineName,
        InputSourceKind::categoryKeyboard,
        isKeyboardLayout ? InputSourceKind::typeKeyboardLayout : InputSourceKind::typeKeyboardInputMode,
        true,
        engineName};
}
