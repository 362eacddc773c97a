// fcitx5 itself on a private display and session bus: listing, names, selection with read-back,
// changes made by other programs, and the chooser following the daemon as it stops and starts.
#include "fakes/AwaitedAnswer.h"
#include "fakes/FakeTextInputSources.h"
#include "input_methods/ChooserRestartCheck.h"
#include "input_methods/PrivateDesktop.h"
#include "input_methods/SourceText.h"
#include "platform/linux/QtMainQueue.h"
#include "platform/linux/input_methods/Fcitx5InputSources.h"
#include "platform/linux/input_methods/SwitchingInputSources.h"

#include <QDBusMessage>
#include <QDir>
#include <QSignalSpy>
#include <QtTest>

namespace {
const QString service = QStringLiteral("org.fcitx.Fcitx5");
// A window class of its own lets xdotool find this xterm and nothing else.
const QString xtermClass = QStringLiteral("TavrinFcitxTest");
constexpr int daemonStartMs = 30000;

// The test profile's group, as the backend lists it under an English locale.
const QStringList group{
    QStringLiteral("keyboard-us|Keyboard - English (US)|keyboardLayout|keyboardInputSource|selectable"),
    QStringLiteral("pinyin|Pinyin|keyboardInputMode|keyboardInputSource|selectable"),
    QStringLiteral("shuangpin|Shuangpin|keyboardInputMode|keyboardInputSource|selectable"),
    QStringLiteral("wbx|Wubi|keyboardInputMode|keyboardInputSource|selectable"),
};

// A request for selection carries only the ID; the name is left empty because the choice goes by
// ID.
InputSourceInfo byID(const QString& id) {
    return FakeTextInputSources::inputMode(QString(), id);
}
} // namespace

// The tests share one daemon, one xterm and one backend, and they depend on their order. The first
// needs a desktop without focus and then opens the xterm, the selection tests use it, and
// inputContextGoneIsNoSource closes it. After that the daemon is restarted, and the last test
// gives up the shared backend.
class TestFcitx5InputSources : public QObject {
    Q_OBJECT

private:
    // Declared first and so destroyed last: sources_ goes while the bus it talks to is still
    // running.
    PrivateDesktop desktop_;
    QtMainQueue queue_{this};
    // Both processes belong to desktop_. These pointers only mark the current ones, and
    // startFcitx5() moves fcitx5_ to each new daemon.
    QProcess* fcitx5_ = nullptr;
    QProcess* xterm_ = nullptr;
    std::unique_ptr<Fcitx5InputSources> sources_;

    bool startFcitx5(const QProcessEnvironment& extra = {}) {
        fcitx5_ = desktop_.start(QStringLiteral("fcitx5"), {}, extra);
        // The daemon counts as started once its name is on the session bus.
        return QTest::qWaitFor([this] { return desktop_.hasService(service); }, daemonStartMs);
    }
    void stopFcitx5() {
        PrivateDesktop::stop(fcitx5_);
        // Waiting for the name to vanish matters for a restart: a name left over from the old
        // daemon would satisfy startFcitx5() at once.
        QTRY_VERIFY_WITH_TIMEOUT(!desktop_.hasService(service), 10000);
    }
    // What fcitx5 says, asked as another program would.
    QString daemonCurrent() {
        // Goes around the backend under test, so its answers can be checked against the daemon's.
        // A reply without arguments gives an empty string.
        const QDBusMessage reply = desktop_.sessionBus().call(QDBusMessage::createMethodCall(
            service, QStringLiteral("/controller"), QStringLiteral("org.fcitx.Fcitx.Controller1"),
            QStringLiteral("CurrentInputMethod")));
        return reply.arguments().value(0).toString();
    }
    std::optional<QString> currentID() {
        const auto current = sources_->currentSource();
        // No current source and a source without an ID both come out as nullopt.
        return current ? current->sourceID : std::nullopt;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(desktop_.isReady());
        QVERIFY(desktop_.writeFcitx5Profile());
        QVERIFY(startFcitx5());
        sources_ = std::make_unique<Fcitx5InputSources>(queue_, desktop_.sessionBus(), false);
        // The list arrives through the event loop after construction, and the later tests rely on
        // it being there.
        QTRY_VERIFY_WITH_TIMEOUT(sources_->enabledSources().has_value(), 5000);
    }

    void withoutFocusedInputContextNothingIsCurrent() {
        // The first reading is no switch: it must be in before a focus can make one.
        QTRY_VERIFY_WITH_TIMEOUT(sources_->hasAnswered(), 5000);
        QCOMPARE(daemonCurrent(), QString());
        QVERIFY(!sources_->currentSource());

        // The spy is set up before the xterm gets the focus, so the change cannot slip past it.
        QSignalSpy changed(sources_.get(), &TextInputSources::selectedSourceChanged);
        xterm_ = desktop_.focusedXterm(xtermClass, QStringLiteral("fcitx"),
                                       [this] { return !daemonCurrent().isEmpty(); });
        QVERIFY(xterm_);
        // The daemon knows about the focus first and the backend follows a little later, so this
        // comparison is retried.
        QTRY_COMPARE(currentID(), std::optional(daemonCurrent()));
        QVERIFY(changed.count() >= 1);
    }

    void listsTheCurrentGroupInOrder() { QCOMPARE(sourceTexts(sources_->enabledSources()), group); }

    void selectIsReadBackAndReported_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        for (const auto& [id, name] : {std::pair{"pinyin", "Pinyin"},
                                       {"shuangpin", "Shuangpin"},
                                       {"wbx", "Wubi"},
                                       {"keyboard-us", "Keyboard - English (US)"}})
            QTest::newRow(id) << QString::fromLatin1(id) << QString::fromLatin1(name);
    }
    void selectIsReadBackAndReported() {
        QFETCH(QString, id);
        QFETCH(QString, name);
        // Selecting what is already current would change nothing and no signal would come. For wbx
        // the detour goes to pinyin, for any other ID to wbx, and the spy is created only
        // afterwards.
        if (currentID() == id) // make the selection a change
            QCOMPARE(awaitSelect(*sources_, byID(id == QLatin1String("wbx") ? QStringLiteral("pinyin")
                                                                            : QStringLiteral("wbx"))),
                     std::optional(0));
        QSignalSpy changed(sources_.get(), &TextInputSources::selectedSourceChanged);

        QCOMPARE(awaitSelect(*sources_, byID(id)), std::optional(0));
        QCOMPARE(currentID(), std::optional(id)); // read back before the answer
        QCOMPARE(sources_->currentSource()->localizedName, std::optional(name));
        // The daemon is asked directly as well, so a backend that merely remembered the request
        // would not pass.
        QCOMPARE(daemonCurrent(), id);
        // The signal may come before or after the answer. If it is already counted, wait() must be
        // skipped, since it would look for a second one.
        QVERIFY(changed.count() == 1 || changed.wait(2000));
    }

    void selectOfAnUnenabledNameFails_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("unknown to fcitx5") << QStringLiteral("no-such-input-method");
        QTest::newRow("known, not in the group") << QStringLiteral("keyboard-de");
    }
    void selectOfAnUnenabledNameFails() {
        QFETCH(QString, id);
        // Starts from a known source, so the checks at the end can show that neither refusal moved
        // it.
        QCOMPARE(awaitSelect(*sources_, byID(QStringLiteral("pinyin"))), std::optional(0));

        QVERIFY(isRefused(awaitSelect(*sources_, byID(id))));
        // A fresh instance has no list yet, so only fcitx5's answer can tell.
        Fcitx5InputSources fresh(queue_, desktop_.sessionBus(), false);
        // Confirms the premise: the list needs the event loop, which has not run since the
        // construction.
        QVERIFY(!fresh.enabledSources());
        QVERIFY(isRefused(awaitSelect(fresh, byID(id))));

        QCOMPARE(daemonCurrent(), QStringLiteral("pinyin"));
        QCOMPARE(currentID(), std::optional(QStringLiteral("pinyin")));
    }

    void notesASwitchMadeByAnotherProgram_data() {
        QTest::addColumn<QString>("id");
        // Each row differs from the source before it: the previous test leaves pinyin, then come
        // wbx, shuangpin and keyboard-us. Each call is therefore a real switch.
        for (const char* id : {"wbx", "shuangpin", "keyboard-us"})
            QTest::newRow(id) << QString::fromLatin1(id);
    }
    void notesASwitchMadeByAnotherProgram() {
        QFETCH(QString, id);
        QSignalSpy changed(sources_.get(), &TextInputSources::selectedSourceChanged);
        QVERIFY(desktop_.run(QStringLiteral("gdbus"),
                             {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                              service, QStringLiteral("--object-path"), QStringLiteral("/controller"),
                              QStringLiteral("--method"),
                              QStringLiteral("org.fcitx.Fcitx.Controller1.SetCurrentIM"), id}));
        // A fresh reading asks the daemon, whether or not the poll has seen the switch yet.
        const auto read = awaitReadCurrent(*sources_);
        // Two levels of optional: the outer one says whether an answer came, the inner one whether
        // it names a source.
        QVERIFY(read && *read);
        QCOMPARE((*read)->sourceID, std::optional(id));
        // The remembered source may lag behind the fresh reading, so it gets up to 2 s to follow.
        QTRY_COMPARE_WITH_TIMEOUT(currentID(), std::optional(id), 2000);
        QVERIFY(changed.count() >= 1);
    }

    void inputContextGoneIsNoSource() {
        QSignalSpy changed(sources_.get(), &TextInputSources::selectedSourceChanged);
        // This xterm holds the only input context, so ending it leaves the daemon with nothing to
        // report on.
        PrivateDesktop::stop(xterm_);
        QVERIFY(changed.wait(5000));
        QVERIFY(!sources_->currentSource());
        // An answer that says no source is expected. An empty outer optional would mean that no
        // answer came.
        QCOMPARE(awaitReadCurrent(*sources_), std::make_optional(std::optional<InputSourceInfo>()));
    }

    void namesFollowTheDaemonsChineseLocale() {
        const QString locales = desktop_.home() + QStringLiteral("/locale");
        QVERIFY(QDir().mkpath(locales));
        // The locale is built before the daemon is touched, so a skip leaves the English daemon
        // running for the next test.
        if (!desktop_.run(QStringLiteral("localedef"),
                          {QStringLiteral("-i"), QStringLiteral("zh_CN"), QStringLiteral("-f"),
                           QStringLiteral("UTF-8"), locales + QStringLiteral("/zh_CN.UTF-8")}))
            QSKIP("the zh_CN locale cannot be built here (package locales missing)");
        stopFcitx5();
        QProcessEnvironment chinese;
        // LOCPATH makes the C library look for locales in the folder just built, so nothing has to
        // be installed on the system.
        chinese.insert(QStringLiteral("LOCPATH"), locales);
        chinese.insert(QStringLiteral("LC_ALL"), QStringLiteral("zh_CN.UTF-8"));
        QVERIFY(startFcitx5(chinese));

        Fcitx5InputSources sources(queue_, desktop_.sessionBus(), false);
        QTRY_VERIFY_WITH_TIMEOUT(sources.enabledSources().has_value(), 5000);
        QStringList names;
        const QList<InputSourceInfo> enabled = *sources.enabledSources();
        for (const InputSourceInfo& source : enabled)
            names.append(source.localizedName.value_or(QString()));
        // The first entry is the keyboard layout, whose name is not checked here.
        QCOMPARE(names.mid(1),
                 (QStringList{QStringLiteral("拼音"), QStringLiteral("双拼"), QStringLiteral("五笔字型")}));
        // Brings back a daemon with English names, because the next test compares its list with
        // `group`.
        stopFcitx5();
        QVERIFY(startFcitx5());
    }

    void chooserFallsBackWhileTheDaemonIsGone() {
        // The shared backend goes first, so that only the chooser follows the daemon through the
        // crash.
        sources_.reset();
        FakeTextInputSources fallback(queue_);
        useEnglishLayout(fallback);
        SwitchingInputSources chooser(queue_, fallback, desktop_.sessionBus());
        // The restart goes through startFcitx5(), which returns true only when the new daemon has
        // its name on the bus. This call is the last step of the test, so a failure inside it
        // needs no check afterwards.
        checkChooserFollowsACrashAndRestart(
            chooser, fallback, QStringLiteral("fcitx5"), [this] { fcitx5_->kill(); }, // a crash, not an exit
            [this] { return startFcitx5(); }, group);
    }
};

// The test process opens no window and needs only an event loop. The private display does not
// exist yet when the application object is made, since desktop_ is built after it.
QTEST_GUILESS_MAIN(TestFcitx5InputSources)
#include "tst_Fcitx5InputSources.moc"
