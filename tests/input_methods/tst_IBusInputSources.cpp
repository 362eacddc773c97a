// IBus itself on a private display and session bus: the enabled engines and their names, selection
// reported by GlobalEngineChanged, switches by other programs, and the chooser following the daemon.
#include "fakes/AwaitedAnswer.h"
#include "fakes/FakeTextInputSources.h"
#include "input_methods/ChooserRestartCheck.h"
#include "input_methods/PrivateDesktop.h"
#include "input_methods/SourceText.h"
#include "platform/linux/QtMainQueue.h"
#include "platform/linux/input_methods/IBusAddress.h"
#include "platform/linux/input_methods/IBusInputSources.h"
#include "platform/linux/input_methods/SwitchingInputSources.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QtTest>

namespace {
const QString ibusService = QStringLiteral("org.freedesktop.IBus");
const QString configService = QStringLiteral("org.freedesktop.IBus.Config");
const QString connectionName = QStringLiteral("test-ibus");

// Expected text of one source: the ID comes first, then the name, then the kind and its traits,
// joined by "|". An "xkb:" engine must read as keyboardLayout, while libpinyin below reads as
// keyboardInputMode.
const QString english =
    QStringLiteral("xkb:us::eng|English (US)|keyboardLayout|keyboardInputSource|selectable");
const QString pinyin =
    QStringLiteral("libpinyin|Intelligent Pinyin|keyboardInputMode|keyboardInputSource|selectable");

InputSourceInfo byID(const QString& id) {
    return FakeTextInputSources::inputMode(QString(), id);
}
} // namespace

// Qt Test runs the slots in the order they are declared, and the cases share one daemon and one
// sources_. The case that expects no engine must therefore come before any selection, and the one
// that resets sources_ and kills the daemon must stay last.
class TestIBusInputSources : public QObject {
    Q_OBJECT

private:
    // Declared first and so destroyed last: sources_ is gone before the desktop it talks to.
    PrivateDesktop desktop_;
    QtMainQueue queue_{this};
    // Replaced by each startIBus(), so after a restart it points to the new process.
    QProcess* ibus_ = nullptr;
    std::unique_ptr<IBusInputSources> sources_;

    // Looked up by name on every call, so it is usable only once startIBus() has opened that
    // connection.
    QDBusConnection ibusBus() const { return QDBusConnection(connectionName); }

    // Starts ibus-daemon and connects to it through its address file, as Tavrin finds it.
    bool startIBus() {
        ibus_ = desktop_.startIBus(connectionName);
        return ibus_ != nullptr;
    }
    // Blocks until the daemon replies. A failed comparison leaves only this helper: the calling
    // case is marked as failed but runs on.
    void setPreloadEngines(const QStringList& engines) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(configService, QStringLiteral("/org/freedesktop/IBus/Config"),
                                           configService, QStringLiteral("SetValue"));
        // The setting's value must travel as a D-Bus variant; without the QDBusVariant wrapper the
        // list would be sent as a bare string array.
        call << QStringLiteral("general") << QStringLiteral("preload-engines")
             << QVariant::fromValue(QDBusVariant(engines));
        QCOMPARE(ibusBus().call(call).type(), QDBusMessage::ReplyMessage);
    }
    // The global engine as IBus says, asked through a program of its own.
    bool switchFromOutside(const QString& engine) {
        // Sets the engine from a separate process, so sources_ can learn of the change only from
        // the daemon.
        return desktop_.run(QStringLiteral("gdbus"),
                            {QStringLiteral("call"), QStringLiteral("--address"), IBusAddress::find(),
                             QStringLiteral("--dest"), ibusService, QStringLiteral("--object-path"),
                             QStringLiteral("/org/freedesktop/IBus"), QStringLiteral("--method"),
                             QStringLiteral("org.freedesktop.IBus.SetGlobalEngine"), engine});
    }
    // Gives nullopt both when there is no current source and when the source has no ID, so callers
    // can compare in a retry loop before a reading has arrived.
    std::optional<QString> currentID() {
        const auto current = sources_->currentSource();
        return current ? current->sourceID : std::nullopt;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(desktop_.isReady());
        QVERIFY(startIBus());
        // Needs the connection from startIBus(), and comes before sources_ exists so that its
        // first list can already hold both engines.
        setPreloadEngines({QStringLiteral("xkb:us::eng"), QStringLiteral("libpinyin")});
        sources_ = std::make_unique<IBusInputSources>(ibusBus());
    }

    void noEngineChosenYetIsNoSource() {
        // Waiting for the list first shows that the daemon is answering, so the missing current
        // source below is not just a reply still under way.
        QTRY_VERIFY_WITH_TIMEOUT(sources_->enabledSources().has_value(), 5000);
        QVERIFY(!sources_->currentSource());
    }

    void listsTheEnabledEnginesInOrder() {
        QCOMPARE(sourceTexts(sources_->enabledSources()), (QStringList{english, pinyin}));
    }

    // The row order makes each selection a real change: none to libpinyin, then libpinyin to
    // xkb:us::eng. Selecting the engine already in use might bring no signal.
    void selectIsReportedByTheDaemon_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pinyin") << QStringLiteral("libpinyin") << pinyin;
        QTest::newRow("layout") << QStringLiteral("xkb:us::eng") << english;
    }
    void selectIsReportedByTheDaemon() {
        QFETCH(QString, id);
        QFETCH(QString, expected);
        QSignalSpy changed(sources_.get(), &TextInputSources::selectedSourceChanged);
        QCOMPARE(awaitSelect(*sources_, byID(id)), std::optional(0));
        QTRY_VERIFY_WITH_TIMEOUT(changed.count() >= 1, 2000); // perhaps already while the answer was awaited
        QCOMPARE(sourceText(sources_->currentSource()), expected);
    }

    void selectOfAnUnknownEngineFails() {
        // Starts from a known engine, so the last check can show that none of the refused
        // selections moved it.
        QCOMPARE(awaitSelect(*sources_, byID(QStringLiteral("libpinyin"))), std::optional(0));
        QTRY_COMPARE(currentID(), std::optional(QStringLiteral("libpinyin")));

        QVERIFY(isRefused(awaitSelect(*sources_, byID(QStringLiteral("no-such-engine")))));
        // IBus has it, the user did not enable it.
        QVERIFY(isRefused(awaitSelect(*sources_, byID(QStringLiteral("xkb:de::ger")))));
        QVERIFY(isRefused(awaitSelect(*sources_, byID(QString()))));
        // A fresh instance has no list yet, so only IBus's answer can tell.
        IBusInputSources fresh(ibusBus());
        // Confirms the premise straight after construction, before awaitSelect() waits for an
        // answer.
        QVERIFY(!fresh.enabledSources());
        QVERIFY(isRefused(awaitSelect(fresh, byID(QStringLiteral("no-such-engine")))));
        QCOMPARE(currentID(), std::optional(QStringLiteral("libpinyin")));
    }

    // The case before leaves libpinyin selected, so the layout comes first and both rows are real
    // switches.
    void notesASwitchMadeByAnotherProgram_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("layout") << QStringLiteral("xkb:us::eng");
        QTest::newRow("pinyin") << QStringLiteral("libpinyin");
    }
    void notesASwitchMadeByAnotherProgram() {
        QFETCH(QString, id);
        QSignalSpy changed(sources_.get(), &TextInputSources::selectedSourceChanged);
        QVERIFY(switchFromOutside(id));
        QTRY_COMPARE_WITH_TIMEOUT(currentID(), std::optional(id), 2000);
        QVERIFY(changed.count() >= 1);
    }

    // A switch to an engine the user did not enable is told once, and with the engine's name: a
    // nameless notice first would reach no one, and the named one after it would pass for no switch.
    void switchToAnEngineOutsideTheListComesWithItsName() {
        setPreloadEngines({QStringLiteral("xkb:us::eng")});
        // Begins on the one listed engine, so the later move to libpinyin is both a change and
        // outside the list.
        QVERIFY(switchFromOutside(QStringLiteral("xkb:us::eng")));
        IBusInputSources fresh(ibusBus()); // has never heard of libpinyin
        // The first readings must be in before the slot is connected, or their signals could end
        // up in seen.
        QTRY_VERIFY_WITH_TIMEOUT(fresh.hasAnswered(), 5000);
        QCOMPARE(sourceTexts(fresh.enabledSources()), QStringList{english});
        QStringList seen;
        connect(&fresh, &TextInputSources::selectedSourceChanged, this,
                [&] { seen.append(sourceText(fresh.currentSource())); });

        QVERIFY(switchFromOutside(QStringLiteral("libpinyin")));
        // A nameless notice ahead of the named one would stay in seen as an extra entry, and the
        // lists could never match.
        QTRY_COMPARE_WITH_TIMEOUT(seen, QStringList{pinyin}, 2000);
        setPreloadEngines({QStringLiteral("xkb:us::eng"), QStringLiteral("libpinyin")});
    }

    // The same instance must follow the list both ways, from two engines to one and back. The
    // retries are needed because the reply to SetValue does not show that sources_ has read the
    // new list.
    void listFollowsTheSetting() {
        setPreloadEngines({QStringLiteral("libpinyin")});
        QTRY_COMPARE_WITH_TIMEOUT(sourceTexts(sources_->enabledSources()), QStringList{pinyin}, 5000);
        setPreloadEngines({QStringLiteral("xkb:us::eng"), QStringLiteral("libpinyin")});
        QTRY_COMPARE_WITH_TIMEOUT(sourceTexts(sources_->enabledSources()), (QStringList{english, pinyin}),
                                  5000);
    }

    void chooserFallsBackWhileTheDaemonIsGone() {
        sources_.reset();
        FakeTextInputSources fallback(queue_);
        useEnglishLayout(fallback);
        SwitchingInputSources chooser(queue_, fallback, desktop_.sessionBus());
        // The kill lambda reads ibus_ when it is called, and the restart lambda stores the new
        // process there. The final list is what the chooser should offer from IBus.
        checkChooserFollowsACrashAndRestart(
            chooser, fallback, QStringLiteral("IBus"), [this] { ibus_->kill(); }, // a crash, not an exit
            [this] { return startIBus(); }, {english, pinyin});
        // A failure inside the helper returns only from the helper, so the case has to stop here
        // itself.
        if (QTest::currentTestFailed())
            return;
        // Selecting after the restart shows that the chooser reaches the new daemon, not merely
        // that it lists its engines.
        QCOMPARE(awaitSelect(chooser, byID(QStringLiteral("libpinyin"))), std::optional(0));
        QTRY_COMPARE_WITH_TIMEOUT(sourceText(chooser.currentSource()), pinyin, 2000);
    }
};

// Runs on a QCoreApplication, so the test process needs no display of its own.
QTEST_GUILESS_MAIN(TestIBusInputSources)
#include "tst_IBusInputSources.moc"
