// sway's layouts as Tavrin reads them, against a stand-in of sway's IPC (SwayStandIn) that sends what
// sway's ipc-json.c and ipc-server.c send; the reconnection runs on virtual time.
#include "platform/linux/compositor/CompositorSocket.h"
#include "platform/linux/sway/SwayIpc.h"
#include "platform/linux/sway/SwayKeyboardLayouts.h"
#include "sway/SwayStandIn.h"

#include "fakes/FakeMainQueue.h"
#include "fakes/StdoutCapture.h"

#include <QSignalSpy>
#include <QtTest>

// The table of the first test stores lists of this type in a QTest column. QTest hands column
// values through the meta-type system, so the type has to be known there.
Q_DECLARE_METATYPE(SwayStandIn::Keyboard)

namespace {
// Tests name layouts by their position in usDeRu: 0 is English (xkb:us), 1 is German (xkb:de), 2
// is Russian (xkb:ru). Reordering the list changes what the bare numbers below mean.
const QString english = QStringLiteral("English (US)");
const QString german = QStringLiteral("German");
const QString russian = QStringLiteral("Russian");
const QStringList usDeRu{english, german, russian};
const QString laptop = QStringLiteral("1:1:AT_Translated_Set_2_keyboard");
const QString usb = QStringLiteral("1133:49970:Logitech_Gaming_Keyboard_G110");

// An unknown list and an empty one both come out as an empty list here, so a test that needs to
// tell them apart checks has_value() itself. A source without an ID becomes "-", which keeps its
// place in the comparison.
QStringList idsOf(const std::optional<QList<InputSourceInfo>>& sources) {
    QStringList ids;
    for (const InputSourceInfo& source : sources.value_or(QList<InputSourceInfo>()))
        ids.append(source.sourceID.value_or(QStringLiteral("-")));
    return ids;
}

// "none" means there is no current source at all; "-" means there is one, but it has no ID.
QString currentId(SwayKeyboardLayouts& layouts) {
    const std::optional<InputSourceInfo> current = layouts.currentSource();
    return current ? current->sourceID.value_or(QStringLiteral("-")) : QStringLiteral("none");
}

QString socketPath() {
    return qEnvironmentVariable("XDG_RUNTIME_DIR", QDir::tempPath()) + QStringLiteral("/sway-ipc.sock");
}
} // namespace

// Two kinds of time run in these tests. Socket traffic needs the real event loop, which the QTRY
// macros spin while they wait; waits of the code under test run on queue_ and pass only when a
// test calls advance().
class TestSwayKeyboardLayouts : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeMainQueue> queue_;
    std::unique_ptr<SwayStandIn> sway_;

    // Layouts connected to the stand-in, with their first answers.
    std::unique_ptr<SwayKeyboardLayouts> started() {
        // The QTRY macro leaves its function with a bare return when it fails, which a function
        // returning a value cannot contain, so it sits in a lambda of its own. After a timeout the
        // test is already marked as failed, but the layouts are still returned and the caller goes
        // on.
        auto layouts = std::make_unique<SwayKeyboardLayouts>(*queue_, sway_->path());
        [&] { QTRY_VERIFY(layouts->hasAnswered()); }();
        return layouts;
    }

    // Picks the source by its position in the enabled list and returns the status select()
    // reports. The list must be known already, since value() throws on an empty optional; callers
    // therefore go through started() first.
    std::optional<int> selected(SwayKeyboardLayouts& layouts, int index) {
        std::optional<int> status;
        layouts.select(layouts.enabledSources().value().at(index),
                       [&status](int answer) { status = answer; });
        // The callback has to come later, not from within select(). No row expects -100, so an
        // answer given too early fails the caller's comparison.
        if (status)
            return -100; // answered inside select()
        // If no answer comes in time, status stays empty and the caller's comparison with a real
        // status fails as well.
        [&] { QTRY_VERIFY(status.has_value()); }();
        return status;
    }

private Q_SLOTS:
    // The usual start is one laptop keyboard with German active (index 1), so a test that changes
    // nothing begins at xkb:de.
    void init() {
        queue_ = std::make_unique<FakeMainQueue>();
        sway_ = std::make_unique<SwayStandIn>(socketPath());
        QVERIFY(sway_->listen());
        sway_->setKeyboards({{laptop, usDeRu, 1}});
    }
    // The layouts are locals of the test functions, so they are gone before the queue they refer
    // to is destroyed here.
    void cleanup() {
        sway_.reset();
        queue_.reset();
    }

    void readsTheLayoutsAndTheCurrentOneAtStart_data() {
        QTest::addColumn<QList<SwayStandIn::Keyboard>>("keyboards");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("current");
        QTest::newRow("one keyboard") << QList<SwayStandIn::Keyboard>{{laptop, usDeRu, 1}}
                                      << QStringList{"xkb:us", "xkb:de", "xkb:ru"} << "xkb:de";
        // A name that cannot be mapped to an ID still takes its place in the list. Dropping it
        // would shift the layouts after it, and the index sent to sway by select() would no longer
        // fit.
        QTest::newRow("a variant, a name the rules do not know")
            << QList<SwayStandIn::Keyboard>{{laptop, {"English (US, intl., with dead keys)", "Elvish"}, 0}}
            << QStringList{"xkb:us(intl)", "-"} << "xkb:us(intl)";
        // A virtual keyboard whose client has not sent its keymap yet has no layouts.
        QTest::newRow("the first keyboard with layouts")
            << QList<SwayStandIn::Keyboard>{{"0:0:virtual_keyboard", {}, 0}, {usb, {german, english}, 1}}
            << QStringList{"xkb:de", "xkb:us"} << "xkb:us";
        // No keyboard is an answer too: the list becomes known and empty, which differs from the
        // unknown list of a lost connection.
        QTest::newRow("no keyboard") << QList<SwayStandIn::Keyboard>{} << QStringList{} << "none";
    }
    void readsTheLayoutsAndTheCurrentOneAtStart() {
        QFETCH(QList<SwayStandIn::Keyboard>, keyboards);
        QFETCH(QStringList, ids);
        QFETCH(QString, current);
        // Replaces the keyboard from init() before the connection is made, so the first answer
        // already carries this row's data.
        sway_->setKeyboards(keyboards);
        SwayKeyboardLayouts layouts(*queue_, sway_->path());
        // The event loop does not run between the constructor and these two lines, so the spies
        // are in place before the first answer can be read from the socket.
        QSignalSpy refreshed(&layouts, &TextInputSources::sourcesRefreshed);
        QSignalSpy switched(&layouts, &TextInputSources::selectedSourceChanged);
        QTRY_VERIFY(layouts.enabledSources().has_value());
        QCOMPARE(idsOf(layouts.enabledSources()), ids);
        QCOMPARE(currentId(layouts), current);
        // constLast() works because in these rows the keyboard whose layouts are taken is the last
        // one. With no keyboard, value(0) yields a default source, whose name is expected to be
        // empty.
        QCOMPARE(layouts.enabledSources()->value(0).localizedName,
                 keyboards.isEmpty() ? std::nullopt
                                     : std::optional(keyboards.constLast().layoutNames.value(0)));
        // The first answer is nobody's choice; and while connected nothing of Tavrin's is timed.
        QCOMPARE(refreshed.size(), 1);
        QCOMPARE(switched.size(), 0);
        QCOMPARE(queue_->pendingCount(), std::size_t(0));
    }

    void aSwitchOnTheKeyboardIsASwitch() {
        const auto layouts = started();
        QSignalSpy switched(layouts.get(), &TextInputSources::selectedSourceChanged);
        QSignalSpy refreshed(layouts.get(), &TextInputSources::sourcesRefreshed);
        sway_->switchKeyboard(laptop, 2);
        QTRY_COMPARE(switched.size(), 1);
        QCOMPARE(currentId(*layouts), QStringLiteral("xkb:ru"));
        // A switch moves the current index and leaves the list alone. No command may go back to
        // sway either, as that would answer a user's switch with another one.
        QCOMPARE(refreshed.size(), 0);
        QCOMPARE(sway_->commands(), QStringList());
    }

    // sway reloaded with other layouts: the list is read again, and its first layout is nobody's choice.
    void aNewKeymapIsReadAgain() {
        const auto layouts = started();
        QSignalSpy switched(layouts.get(), &TextInputSources::selectedSourceChanged);
        QSignalSpy refreshed(layouts.get(), &TextInputSources::sourcesRefreshed);
        sway_->changeKeymap(laptop, {german, QStringLiteral("French")});
        // German was current at index 1 of the old list and is at index 0 of the new one, so the
        // current ID reads the same before and after. The changed list is what shows that the new
        // keymap has been read.
        QTRY_COMPARE(idsOf(layouts->enabledSources()), (QStringList{"xkb:de", "xkb:fr"}));
        QCOMPARE(currentId(*layouts), QStringLiteral("xkb:de"));
        QCOMPARE(refreshed.size(), 1);
        QCOMPARE(switched.size(), 0);
    }

    void selectAsksSwayToSwitchEveryKeyboard_data() {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("current");
        QTest::newRow("taken") << QString() << 0 << "xkb:ru";
        // An empty refusal means the command is accepted. When it is refused, the current layout
        // has to stay at xkb:de, the one active before the call.
        QTest::newRow("refused") << "No input device defined." << int(SwayKeyboardLayouts::statusRefused)
                                 << "xkb:de";
    }
    void selectAsksSwayToSwitchEveryKeyboard() {
        QFETCH(QString, refusal);
        QFETCH(int, status);
        QFETCH(QString, current);
        // The keyboards start at different layouts, 1 and 0, so that reaching 2 on both shows the
        // command is not limited to the current one.
        sway_->setKeyboards({{laptop, usDeRu, 1}, {usb, usDeRu, 0}});
        sway_->refuseCommands(refusal);
        const auto layouts = started();
        // This has to be registered before select() runs. It also makes the warning compulsory:
        // QTest fails a test in which an ignored message never turns up.
        if (!refusal.isEmpty())
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("refused.*No input device")));
        QSignalSpy switched(layouts.get(), &TextInputSources::selectedSourceChanged);
        QCOMPARE(selected(*layouts, 2), std::optional(status));
        // Comparing the whole list also shows that a single command is sent for both keyboards,
        // addressed by type and not by identifier.
        QCOMPARE(sway_->commands(), QStringList{QStringLiteral("input type:keyboard xkb_switch_layout 2")});
        QCOMPARE(currentId(*layouts), current);
        if (refusal.isEmpty()) {
            QCOMPARE(sway_->keyboards().at(0).active, 2);
            QCOMPARE(sway_->keyboards().at(1).active, 2);
        }
        // sway's announcements of both keyboards come before this later switch: none was a second one.
        const qsizetype switches = switched.size();
        // Accepted: both keyboards move to 2, yet one switch is counted, and the USB keyboard's
        // later move makes it two. Refused: the count goes from 0 to 1.
        QCOMPARE(switches, refusal.isEmpty() ? 1 : 0);
        sway_->switchKeyboard(usb, 0);
        QTRY_COMPARE(currentId(*layouts), QStringLiteral("xkb:us"));
        QCOMPARE(switched.size(), switches + 1);
    }

    // A laptop's keyboard and a USB one each have their own layout state: the one that changed last shows.
    void theKeyboardThatChangedLastIsCurrent() {
        sway_->setKeyboards({{laptop, usDeRu, 0}, {usb, usDeRu, 2}});
        const auto layouts = started();
        // Nothing has changed yet at the start, so the first keyboard with layouts decides: the
        // laptop's index 0 gives xkb:us, although the USB keyboard is at 2.
        QCOMPARE(currentId(*layouts), QStringLiteral("xkb:us"));
        QSignalSpy switched(layouts.get(), &TextInputSources::selectedSourceChanged);

        sway_->switchKeyboard(usb, 1);
        QTRY_COMPARE(currentId(*layouts), QStringLiteral("xkb:de"));
        sway_->switchKeyboard(laptop, 2);
        QTRY_COMPARE(currentId(*layouts), QStringLiteral("xkb:ru"));
        QCOMPARE(switched.size(), 2);

        // The keyboard in use unplugged: the other one's layout shows.
        sway_->removeKeyboard(laptop);
        // The USB keyboard was left at index 1, hence xkb:de. The shown layout changes, but the
        // count of switches stays at 2 because unplugging is not a choice of layout.
        QTRY_COMPARE(currentId(*layouts), QStringLiteral("xkb:de"));
        QCOMPARE(switched.size(), 2);

        // A keyboard with layouts of its own brings its list along; nobody chose it.
        sway_->setKeyboards({{usb, usDeRu, 1}, {laptop, {german, english}, 0}});
        // Index 1 counts in this keyboard's own list, German then English, so it means xkb:us; in
        // usDeRu it would be xkb:de.
        sway_->switchKeyboard(laptop, 1);
        QTRY_COMPARE(idsOf(layouts->enabledSources()), (QStringList{"xkb:de", "xkb:us"}));
        QCOMPARE(currentId(*layouts), QStringLiteral("xkb:us"));
        QCOMPARE(switched.size(), 2);
    }

    // sway exits and a new one starts: meanwhile nothing is known; then it is found again after the wait.
    void swayGoneAndBack() {
        const auto layouts = started();
        sway_->stop();
        // Losing the connection drops the list instead of keeping the last one, so callers cannot
        // offer layouts that may no longer exist.
        QTRY_VERIFY(!layouts->enabledSources().has_value());
        QCOMPARE(layouts->currentSource(), std::nullopt);
        QVERIFY(!layouts->hasAnswered());
        std::optional<int> status;
        // The source is built by hand because there is no list left to take it from. The callback
        // must still be answered, or a caller would wait for ever.
        layouts->select({english, QStringLiteral("xkb:us"), {}, {}, true, 0},
                        [&status](int s) { status = s; });
        QTRY_COMPARE(status, std::optional(int(TextInputSources::statusNotEnabled)));

        queue_->advance(CompositorSocket::firstRetrySeconds); // nobody there yet: the next try in 1 s
        QVERIFY(!layouts->hasAnswered());
        // The new list differs from the old one, so old data cannot pass for a fresh answer: index
        // 1 was German and is now Russian.
        sway_->setKeyboards({{laptop, {german, russian}, 1}});
        QVERIFY(sway_->listen());
        queue_->advance(2 * CompositorSocket::firstRetrySeconds);
        QTRY_VERIFY(layouts->hasAnswered());
        QCOMPARE(idsOf(layouts->enabledSources()), (QStringList{"xkb:de", "xkb:ru"}));
        QCOMPARE(currentId(*layouts), QStringLiteral("xkb:ru"));
        // The switch below is announced to subscribers, so the new connection has to be subscribed
        // first. Having answered the queries does not prove that yet.
        QTRY_COMPARE(sway_->subscriberCount(), 1);
        sway_->switchKeyboard(laptop, 0);
        QTRY_COMPARE(currentId(*layouts), QStringLiteral("xkb:de"));
    }

    // What cannot be read costs one line in the log and nothing else: the next event is still taken.
    void aMalformedMessageIsIgnored_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("logged");
        // The header is in order here and the JSON inside it breaks off in the middle of a string.
        QTest::newRow("no JSON") << SwayStandIn::message(SwayIpc::inputEvent, "{\"change\": \"xkb_la")
                                 << "no JSON";
        // Messages begin with the magic "i3-ipc"; here the sixth character is a space, so no
        // header can be found.
        QTest::newRow("no header") << QByteArray("i3-ip garbage of no message at all") << "no message";
        QTest::newRow("a switch of no keyboard")
            << SwayStandIn::inputEvent(QStringLiteral("xkb_layout"), {{QStringLiteral("identifier"), laptop}})
            << "no keyboard";
        QTest::newRow("an unknown change")
            << SwayStandIn::inputEvent(QStringLiteral("xkb_dance"),
                                       SwayStandIn::described({laptop, usDeRu, 0}))
            << "does not know";
    }
    void aMalformedMessageIsIgnored() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, logged);
        const auto layouts = started();
        QTRY_COMPARE(sway_->subscriberCount(), 1);
        QSignalSpy switched(layouts.get(), &TextInputSources::selectedSourceChanged);
        // The two calls work together: the expected warning is consumed once, and any further
        // warning, matched by ".", fails the test. That is how "one line in the log" is checked.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        sway_->sendToSubscribers(bytes);
        // A valid event directly after the bad bytes shows that reading goes on with the next
        // message.
        sway_->switchKeyboard(laptop, 2);
        QTRY_COMPARE(switched.size(), 1);
        QCOMPARE(currentId(*layouts), QStringLiteral("xkb:ru"));
        QCOMPARE(idsOf(layouts->enabledSources()), (QStringList{"xkb:us", "xkb:de", "xkb:ru"}));
    }

    // Without sway's IPC Tavrin runs on (fcitx5 or IBus only) and says once why.
    void saysOnceWhySwaysLayoutsAreUnknown_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("line");
        QTest::newRow("no SWAYSOCK") << "unset"
                                     << "Tavrin: SWAYSOCK is not set";
        QTest::newRow("nobody listens") << "stopped"
                                        << "Tavrin: cannot reach sway's IPC at " + socketPath();
        QTest::newRow("no input events") << "refusing"
                                         << "Tavrin: sway's IPC at " + socketPath() + " refused";
    }
    void saysOnceWhySwaysLayoutsAreUnknown() {
        QFETCH(QString, situation);
        QFETCH(QString, line);
        // Both situations have to be set up before the layouts are created, since these connect on
        // their own.
        if (situation == QLatin1String("stopped"))
            sway_->stop();
        if (situation == QLatin1String("refusing"))
            sway_->refuseSubscriptions();
        // Capturing starts before the layouts exist, so a line printed by their constructor is
        // caught too.
        StdoutCapture output;
        SwayKeyboardLayouts layouts(*queue_, situation == QLatin1String("unset") ? QString() : sway_->path());
        // Each step is as long as the longest wait between attempts, so the retries come due
        // repeatedly. A line for each failure would make the count below exceed 1.
        for (int attempt = 0; attempt < 4; ++attempt)
            queue_->advance(CompositorSocket::longestRetrySeconds);
        QTRY_VERIFY(!output.text().isEmpty());
        // Without trimmed() the final newline would make split() return an extra empty line, and
        // one message would count as two.
        const QList<QByteArray> lines = output.text().trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        // Only the beginning is compared, so the rest of the line may differ between systems.
        QVERIFY2(lines.constFirst().startsWith(line.toUtf8()), lines.constFirst().constData());
        QVERIFY(!layouts.enabledSources().has_value());
        std::optional<int> status;
        layouts.select({english, QStringLiteral("xkb:us"), {}, {}, true, 0},
                       [&status](int s) { status = s; });
        QTRY_COMPARE(status, std::optional(int(TextInputSources::statusNotEnabled)));
    }
};

QTEST_GUILESS_MAIN(TestSwayKeyboardLayouts)
#include "tst_SwayKeyboardLayouts.moc"
