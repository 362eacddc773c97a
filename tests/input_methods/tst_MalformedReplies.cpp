// Daemons that answer with the wrong shapes, or late. A stand-in for fcitx5, IBus or KWin's keyboard
// layouts, served from its own thread on
// a private bus, sends replies of wrong types, short structs and nested variants; every one must read
// as "no reading" (or be left out of a list), never crash or pass for a source.
#include "fakes/AwaitedAnswer.h"
#include "fakes/FakeTextInputSources.h"
#include "input_methods/PrivateDesktop.h"
#include "input_methods/SourceText.h"
#include "platform/linux/QtMainQueue.h"
#include "platform/linux/input_methods/DBusCalls.h"
#include "platform/linux/input_methods/Fcitx5InputSources.h"
#include "platform/linux/input_methods/IBusInputSources.h"
#include "platform/linux/input_methods/SwitchingInputSources.h"
#include "platform/linux/kde/KdeKeyboardLayouts.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QThread>
#include <QtTest>

namespace {
// What the stand-in answers: per "interface.member" the reply's arguments, or an error when absent.
using Replies = QHash<QString, QVariantList>;
// A reply of this one argument is never sent: the call is left to time out.
const QString noAnswer = QStringLiteral("(no answer)");

class StandInDaemon : public QDBusVirtualObject {
public:
    void setReplies(const Replies& replies) {
        QMutexLocker lock(&mutex_);
        replies_ = replies;
        answered_.clear();
    }
    // How many calls of "interface.member" were handled since the last setReplies().
    int answered(const QString& call) {
        QMutexLocker lock(&mutex_);
        return answered_.value(call);
    }
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.type() != QDBusMessage::MethodCallMessage)
            return false;
        QMutexLocker lock(&mutex_);
        QString key = message.interface() + u'.' + message.member();
        if (message.member() == QLatin1String("Get") || message.member() == QLatin1String("GetValue"))
            key += u'.' + message.arguments().value(1).toString(); // the property or setting asked for
        const auto reply = replies_.constFind(key);
        if (reply == replies_.cend())
            connection.send(
                message.createErrorReply(QDBusError::Failed, QStringLiteral("stand-in has no answer")));
        else if (*reply != QVariantList{noAnswer})
            connection.send(message.createReply(*reply));
        ++answered_[key]; // only now: a call counted has had its reply sent, so a later round trip comes
                          // after it
        return true;
    }

private:
    QMutex mutex_;
    Replies replies_;
    QHash<QString, int> answered_;
};

QVariant variant(const QVariant& value) {
    return QVariant::fromValue(QDBusVariant(value));
}

// An IBusEngineDesc as IBus sends it, cut after `fields` of the strings following the attachments.
QVariant engineDescription(const QString& name, const QString& longName, int fields = 16) {
    QDBusArgument argument;
    argument.beginStructure();
    argument << QStringLiteral("IBusEngineDesc") << QVariantMap();
    const QStringList strings{name,
                              longName,
                              QStringLiteral("description"),
                              QStringLiteral("zh_CN"),
                              QStringLiteral("GPL"),
                              QStringLiteral("author"),
                              QStringLiteral("icon"),
                              QStringLiteral("us")};
    for (int i = 0; i < std::min<int>(fields, int(strings.size())); ++i)
        argument << strings.at(i);
    if (fields > strings.size())
        argument << uint(99);
    argument.endStructure();
    return QVariant::fromValue(argument);
}

QVariant structOf(const QVariantList& values) {
    QDBusArgument argument;
    argument.beginStructure();
    for (const QVariant& value : values)
        argument << QDBusVariant(value);
    argument.endStructure();
    return QVariant::fromValue(argument);
}

QVariant arrayOfVariants(const QVariantList& elements) {
    QDBusArgument argument;
    argument.beginArray(QMetaType::fromType<QDBusVariant>());
    for (const QVariant& element : elements)
        argument << QDBusVariant(element);
    argument.endArray();
    return QVariant::fromValue(argument);
}

struct IntPair {
    int first = 0;
    int second = 0;
};
QDBusArgument& operator<<(QDBusArgument& argument, const IntPair& pair) {
    argument.beginStructure();
    argument << pair.first << pair.second;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, IntPair& pair) {
    argument.beginStructure();
    argument >> pair.first >> pair.second;
    argument.endStructure();
    return argument;
}

struct StringPair {
    QString first;
    QString second;
};
QDBusArgument& operator<<(QDBusArgument& argument, const StringPair& pair) {
    argument.beginStructure();
    argument << pair.first << pair.second;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, StringPair& pair) {
    argument.beginStructure();
    argument >> pair.first >> pair.second;
    argument.endStructure();
    return argument;
}
// A layout as org.kde.keyboard lists it: short name, label, long name.
struct LayoutEntry {
    QString layout;
    QString label;
    QString longName;
};
QDBusArgument& operator<<(QDBusArgument& argument, const LayoutEntry& entry) {
    argument.beginStructure();
    argument << entry.layout << entry.label << entry.longName;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, LayoutEntry& entry) {
    argument.beginStructure();
    argument >> entry.layout >> entry.label >> entry.longName;
    argument.endStructure();
    return argument;
}
} // namespace

Q_DECLARE_METATYPE(Replies)
Q_DECLARE_METATYPE(LayoutEntry)
Q_DECLARE_METATYPE(IntPair)
Q_DECLARE_METATYPE(StringPair)

class TestMalformedReplies : public QObject {
    Q_OBJECT

private:
    PrivateDesktop desktop_;
    QtMainQueue queue_{this};
    QThread daemonThread_;
    StandInDaemon daemon_;
    QString daemonConnection_ = QStringLiteral("stand-in-daemon");

    // Lets every reply the stand-in has sent so far reach the code under test: a round trip on the same
    // connection comes back after them, and their handlers run on the next turns of the loop.
    void settle() {
        desktop_.sessionBus().call(QDBusMessage::createMethodCall(
            Fcitx5InputSources::serviceName, QStringLiteral("/controller"),
            QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void initTestCase() {
        qDBusRegisterMetaType<IntPair>();
        qDBusRegisterMetaType<QList<IntPair>>();
        qDBusRegisterMetaType<StringPair>();
        qDBusRegisterMetaType<QList<StringPair>>();
        qDBusRegisterMetaType<LayoutEntry>();
        qDBusRegisterMetaType<QList<LayoutEntry>>();
        QVERIFY(desktop_.isReady());
        // The stand-in answers on its own thread, as a daemon would: the test's loop never serves it.
        daemonThread_.start();
        QDBusConnection bus = QDBusConnection::connectToBus(
            desktop_.environment().value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")), daemonConnection_);
        QVERIFY(bus.registerVirtualObject(QStringLiteral("/controller"), &daemon_));
        QVERIFY(bus.registerVirtualObject(QStringLiteral("/org/freedesktop/IBus"), &daemon_,
                                          QDBusConnection::SubPath));
        QVERIFY(bus.registerVirtualObject(QStringLiteral("/Layouts"), &daemon_));
        daemon_.moveToThread(&daemonThread_);
        QVERIFY(bus.registerService(Fcitx5InputSources::serviceName));
        QVERIFY(bus.registerService(IBusInputSources::serviceName));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.IBus.Config")));
        QVERIFY(bus.registerService(KdeKeyboardLayouts::serviceName));
    }
    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(daemonConnection_);
        daemonThread_.quit();
        daemonThread_.wait();
    }

    void fcitx5RepliesOfTheWrongShapeAreNoReading_data() {
        QTest::addColumn<Replies>("replies");
        const QString controller = QStringLiteral("org.fcitx.Fcitx.Controller1.");
        const auto group = [&](const QVariant& answer) {
            return std::pair{QString(controller + QStringLiteral("CurrentInputMethodGroup")),
                             QVariantList{answer}};
        };
        const auto groupInfo = [&](const QVariantList& answer) {
            return std::pair{QString(controller + QStringLiteral("InputMethodGroupInfo")), answer};
        };
        const QVariant pinyinItem =
            QVariant::fromValue(QList<StringPair>{{QStringLiteral("pinyin"), QString()}});
        QTest::newRow("current as a number")
            << Replies{{controller + QStringLiteral("CurrentInputMethod"), {42}}};
        QTest::newRow("current as two strings") << Replies{{controller + QStringLiteral("CurrentInputMethod"),
                                                            {QStringLiteral("pinyin"), QStringLiteral("x")}}};
        QTest::newRow("group as a number") << Replies{group(7)};
        QTest::newRow("group items of numbers")
            << Replies{group(QStringLiteral("Default")),
                       groupInfo({QStringLiteral("us"), QVariant::fromValue(QList<IntPair>{{1, 2}})})};
        QTest::newRow("group info without its layout")
            << Replies{group(QStringLiteral("Default")), groupInfo({pinyinItem})};
        QTest::newRow("input methods with two fields") << Replies{
            group(QStringLiteral("Default")),
            groupInfo({QStringLiteral("us"), pinyinItem}),
            {controller + QStringLiteral("AvailableInputMethods"),
             {QVariant::fromValue(QList<StringPair>{{QStringLiteral("pinyin"), QStringLiteral("Pinyin")}})}}};
    }
    void fcitx5RepliesOfTheWrongShapeAreNoReading() {
        QFETCH(Replies, replies);
        daemon_.setReplies(replies);
        Fcitx5InputSources sources(queue_, desktop_.sessionBus(), false);
        // Each poll and each try at the list waits for the one before: two answered means one was read.
        QTRY_VERIFY(daemon_.answered(QStringLiteral("org.fcitx.Fcitx.Controller1.CurrentInputMethod")) >= 2);
        QTRY_VERIFY(daemon_.answered(QStringLiteral("org.fcitx.Fcitx.Controller1.CurrentInputMethodGroup")) >=
                    2);

        QVERIFY(!sources.enabledSources());
        QVERIFY(!sources.currentSource());
        QVERIFY(isRefused(
            awaitSelect(sources, FakeTextInputSources::inputMode(QString(), QStringLiteral("pinyin")))));
    }

    // A poll left without an answer times out, and the next one is asked: the poll never stalls.
    void fcitx5PollGoesOnPastASilentDaemon() {
        const QString poll = QStringLiteral("org.fcitx.Fcitx.Controller1.CurrentInputMethod");
        daemon_.setReplies({{poll, {noAnswer}}});
        Fcitx5InputSources sources(queue_, desktop_.sessionBus(), false);
        QTRY_VERIFY_WITH_TIMEOUT(daemon_.answered(poll) >= 3, 5000);
        QVERIFY(!sources.currentSource());

        daemon_.setReplies({{poll, {QStringLiteral("pinyin")}}});
        QTRY_COMPARE_WITH_TIMEOUT(sourceText(sources.currentSource()).section(u'|', 0, 0),
                                  QStringLiteral("pinyin"), 5000);
    }

    // KWin busy at start-up on a loaded machine answers its layouts after the calls have timed out:
    // they are asked again until it answers, or Tavrin would never know a layout.
    void kdeLayoutsAreAskedAgainUntilKWinAnswers() {
        const QString list = QStringLiteral("org.kde.KeyboardLayouts.getLayoutsList");
        const QString current = QStringLiteral("org.kde.KeyboardLayouts.getLayout");
        daemon_.setReplies({{list, {noAnswer}}, {current, {noAnswer}}});
        KdeKeyboardLayouts sources(desktop_.sessionBus());
        QTRY_VERIFY_WITH_TIMEOUT(daemon_.answered(list) >= 2 && daemon_.answered(current) >= 2, 5000);
        QVERIFY(!sources.hasAnswered());

        const QList<LayoutEntry> layouts{{QStringLiteral("us"), QString(), QStringLiteral("English (US)")},
                                         {QStringLiteral("de"), QString(), QStringLiteral("German")}};
        daemon_.setReplies({{list, {QVariant::fromValue(layouts)}}, {current, {1u}}});
        QTRY_VERIFY_WITH_TIMEOUT(sources.hasAnswered(), 5000);
        QCOMPARE(sourceText(sources.currentSource()).section(u'|', 0, 1), QStringLiteral("xkb:de|German"));
    }

    void fcitx5SelectionIsAnsweredFromTheDaemon_data() {
        QTest::addColumn<Replies>("replies");
        QTest::addColumn<int>("status");
        const QString setCurrent = QStringLiteral("org.fcitx.Fcitx.Controller1.SetCurrentIM");
        const QString current = QStringLiteral("org.fcitx.Fcitx.Controller1.CurrentInputMethod");
        QTest::newRow("read back as current")
            << Replies{{setCurrent, {}}, {current, {QStringLiteral("pinyin")}}} << 0;
        QTest::newRow("another read back as current")
            << Replies{{setCurrent, {}}, {current, {QStringLiteral("keyboard-us")}}}
            << DBusCalls::statusNotTaken;
        QTest::newRow("read back of the wrong shape")
            << Replies{{setCurrent, {}}, {current, {42}}} << int(QDBusError::InvalidSignature);
        QTest::newRow("refused") << Replies{{current, {QStringLiteral("pinyin")}}} << int(QDBusError::Failed);
        QTest::newRow("never answered") << Replies{{setCurrent, {noAnswer}}} << int(QDBusError::NoReply);
    }
    void fcitx5SelectionIsAnsweredFromTheDaemon() {
        QFETCH(Replies, replies);
        QFETCH(int, status);
        daemon_.setReplies(replies);
        Fcitx5InputSources sources(queue_, desktop_.sessionBus(), false);
        const QString poll = QStringLiteral("org.fcitx.Fcitx.Controller1.CurrentInputMethod");
        const int pollsBefore = daemon_.answered(poll);
        QCOMPARE(awaitSelect(sources, FakeTextInputSources::inputMode(QString(), QStringLiteral("pinyin"))),
                 std::optional(status));
        // The poll went on while the daemon took its time.
        if (QTest::currentDataTag() == QLatin1String("never answered"))
            QVERIFY(daemon_.answered(poll) - pollsBefore >= 4);
    }

    // A framework replaced while it owes answers leaves them to the chooser, which gives them as failures.
    void chooserAnswersWhatAGoneFrameworkOwes() {
        daemon_.setReplies({{QStringLiteral("org.fcitx.Fcitx.Controller1.SetCurrentIM"), {noAnswer}},
                            {QStringLiteral("org.fcitx.Fcitx.Controller1.CurrentInputMethod"), {noAnswer}}});
        FakeTextInputSources fallback(queue_);
        SwitchingInputSources chooser(queue_, fallback, desktop_.sessionBus());
        QCOMPARE(chooser.frameworkName(), QStringLiteral("fcitx5"));
        std::optional<int> status;
        std::optional<std::optional<InputSourceInfo>> reading;
        chooser.select(FakeTextInputSources::inputMode(QString(), QStringLiteral("pinyin")),
                       [&](int answer) { status = answer; });
        chooser.readCurrentSource(
            [&](const std::optional<InputSourceInfo>& answer) { reading.emplace(answer); });

        // The daemon goes once it holds the call: sooner, the bus itself would answer that nobody serves it.
        QTRY_COMPARE(daemon_.answered(QStringLiteral("org.fcitx.Fcitx.Controller1.SetCurrentIM")), 1);
        QDBusConnection daemonBus(daemonConnection_);
        QVERIFY(daemonBus.unregisterService(Fcitx5InputSources::serviceName));
        QTRY_COMPARE(chooser.frameworkName(), QStringLiteral("XKB"));
        QTRY_VERIFY(status.has_value());
        QCOMPARE(*status, DBusCalls::statusFrameworkGone); // not the daemon's timeout
        QTRY_COMPARE(reading, std::make_optional(std::optional<InputSourceInfo>()));
        QVERIFY(daemonBus.registerService(Fcitx5InputSources::serviceName));
    }

    void ibusEngineDescriptionsAreReadOnlyWhenWhole_data() {
        QTest::addColumn<QVariant>("globalEngine");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole, in two variants")
            << variant(variant(
                   engineDescription(QStringLiteral("libpinyin"), QStringLiteral("Intelligent Pinyin"))))
            << QStringLiteral(
                   "libpinyin|Intelligent Pinyin|keyboardInputMode|keyboardInputSource|selectable");
        QTest::newRow("whole, in one variant")
            << variant(engineDescription(QStringLiteral("xkb:us::eng"), QStringLiteral("English (US)")))
            << QStringLiteral("xkb:us::eng|English (US)|keyboardLayout|keyboardInputSource|selectable");
        QTest::newRow("cut after the long name")
            << variant(
                   engineDescription(QStringLiteral("libpinyin"), QStringLiteral("Intelligent Pinyin"), 2))
            << QStringLiteral("(none)");
        QTest::newRow("a struct of other fields")
            << variant(structOf({QStringLiteral("IBusEngineDesc"), 7})) << QStringLiteral("(none)");
        QTest::newRow("a plain string") << variant(QStringLiteral("libpinyin")) << QStringLiteral("(none)");
        QTest::newRow("a number") << variant(7) << QStringLiteral("(none)");
        QTest::newRow("an empty variant array") << variant(arrayOfVariants({})) << QStringLiteral("(none)");
    }
    void ibusEngineDescriptionsAreReadOnlyWhenWhole() {
        QFETCH(QVariant, globalEngine);
        QFETCH(QString, expected);
        daemon_.setReplies(
            {{QStringLiteral("org.freedesktop.DBus.Properties.Get.GlobalEngine"), {globalEngine}}});
        IBusInputSources sources(desktop_.sessionBus());
        QTRY_VERIFY(daemon_.answered(QStringLiteral("org.freedesktop.DBus.Properties.Get.GlobalEngine")) >=
                    1);
        settle();
        // A reading that is not taken stays "(none)"; a taken one may still be on its way on a busy machine.
        QTRY_COMPARE(sourceText(sources.currentSource()), expected);
    }

    void ibusListKeepsOnlyTheWholeEngines_data() {
        QTest::addColumn<QVariant>("preloadEngines");
        QTest::addColumn<QVariantList>("engines");
        QTest::addColumn<QStringList>("expected");
        const QVariant names =
            variant(QStringList{QStringLiteral("libpinyin"), QStringLiteral("xkb:us::eng")});
        const QString pinyin =
            QStringLiteral("libpinyin|Intelligent Pinyin|keyboardInputMode|keyboardInputSource|selectable");
        QTest::newRow("whole and broken mixed")
            << names
            << QVariantList{arrayOfVariants(
                   {engineDescription(QStringLiteral("libpinyin"), QStringLiteral("Intelligent Pinyin")),
                    engineDescription(QStringLiteral("xkb:us::eng"), QStringLiteral("English (US)"), 1),
                    QStringLiteral("xkb:us::eng"), 5})}
            << QStringList{pinyin};
        QTest::newRow("engines as strings") << names << QVariantList{QStringList{QStringLiteral("libpinyin")}}
                                            << QStringList{QStringLiteral("(no list)")};
        QTest::newRow("setting as a number")
            << variant(3) << QVariantList{arrayOfVariants({})} << QStringList{QStringLiteral("(no list)")};
        QTest::newRow("setting as a bare array")
            << QVariant(QStringList{QStringLiteral("libpinyin")}) << QVariantList{arrayOfVariants({})}
            << QStringList{QStringLiteral("(no list)")};
    }
    void ibusListKeepsOnlyTheWholeEngines() {
        QFETCH(QVariant, preloadEngines);
        QFETCH(QVariantList, engines);
        QFETCH(QStringList, expected);
        daemon_.setReplies(
            {{QStringLiteral("org.freedesktop.IBus.Config.GetValue.preload-engines"), {preloadEngines}},
             {QStringLiteral("org.freedesktop.IBus.GetEnginesByNames"), engines}});
        IBusInputSources sources(desktop_.sessionBus());
        QTRY_VERIFY(
            daemon_.answered(QStringLiteral("org.freedesktop.IBus.Config.GetValue.preload-engines")) >= 1);
        settle(); // the setting's reply, which may ask for the engines
        settle(); // the engines' reply
        // A refused list stays "(no list)"; a taken one may still be on its way on a busy machine.
        QTRY_COMPARE(sourceTexts(sources.enabledSources()), expected);
    }

    // ibus-daemon answers a switch before it announces it, and the notice can come long after the
    // answer (here it never does): the switch's answer already leaves its engine current.
    void ibusSelectionTakesTheEngineTheDaemonReportsAfterIt() {
        const QString globalEngine = QStringLiteral("org.freedesktop.DBus.Properties.Get.GlobalEngine");
        daemon_.setReplies(
            {{globalEngine,
              {variant(engineDescription(QStringLiteral("xkb:us::eng"), QStringLiteral("English (US)")))}}});
        IBusInputSources sources(desktop_.sessionBus());
        QTRY_COMPARE(sourceText(sources.currentSource()).section(u'|', 0, 0), QStringLiteral("xkb:us::eng"));

        daemon_.setReplies({{QStringLiteral("org.freedesktop.IBus.SetGlobalEngine"), {}},
                            {globalEngine,
                             {variant(engineDescription(QStringLiteral("libpinyin"),
                                                        QStringLiteral("Intelligent Pinyin")))}}});
        QCOMPARE(
            awaitSelect(sources, FakeTextInputSources::inputMode(QString(), QStringLiteral("libpinyin"))),
            std::optional(0));
        QCOMPARE(sourceText(sources.currentSource()).section(u'|', 0, 0), QStringLiteral("libpinyin"));
    }

    void ibusSelectRefusedByTheDaemonFails() {
        daemon_.setReplies({});
        IBusInputSources sources(desktop_.sessionBus());
        QVERIFY(isRefused(
            awaitSelect(sources, FakeTextInputSources::inputMode(QString(), QStringLiteral("libpinyin")))));
    }
};

QTEST_GUILESS_MAIN(TestMalformedReplies)
#include "tst_MalformedReplies.moc"
