// Hyprland's layouts as Tavrin reads and switches them, against a stand-in of its two IPC sockets that
// answers in Hyprland's own text: ids as the X11 session makes them, the current layout from whichever
// keyboard changed last, and every fault (a device list that is no JSON, the event socket lost, no
// instance at all) costing one line and nothing else.
#include "fakes/FakeMainQueue.h"
#include "fakes/StdoutCapture.h"
#include "platform/linux/hyprland/HyprlandIpc.h"
#include "platform/linux/hyprland/HyprlandKeyboardLayouts.h"
#include "platform_linux/HyprlandStandIn.h"

#include <QSignalSpy>
#include <QtTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using Keyboard = HyprlandStandIn::Keyboard;
using Version = HyprlandStandIn::Version;

namespace {
const QString english = QStringLiteral("English (US)");
const QString german = QStringLiteral("German");
const QString russian = QStringLiteral("Russian");
const QString international = QStringLiteral("English (US, intl., with dead keys)");
const QString noDeadKeys = QStringLiteral("German (no dead keys)");
const QString laptop = QStringLiteral("at-translated-set-2-keyboard");
const QString usb = QStringLiteral("logitech-usb-keyboard");
const QString powerButton = QStringLiteral("power-button");

// The two commas are three empty variants, one for each layout. `active` counts from 0, so 1 is
// German and 2 is Russian.
Keyboard usDeRu(const QString& name, int active, bool main) {
    return {name, QStringLiteral("us,de,ru"), QStringLiteral(",,"), {english, german, russian}, active, main};
}

// "xkb:de|German" per source; "-" for none.
QStringList described(const std::optional<QList<InputSourceInfo>>& sources) {
    // Keeps "nothing known" apart from an empty list, which gives no lines at all.
    if (!sources)
        return {QStringLiteral("-")};
    QStringList lines;
    for (const InputSourceInfo& source : *sources)
        lines.append(source.sourceID.value_or(QStringLiteral("no-id")) + u'|' +
                     source.localizedName.value_or(QString()));
    return lines;
}

QString currentName(HyprlandKeyboardLayouts& layouts) {
    // "-" means there is no current source, while an empty string would be a source without a
    // name.
    const std::optional<InputSourceInfo> current = layouts.currentSource();
    return current ? current->localizedName.value_or(QString()) : QStringLiteral("-");
}

std::optional<InputSourceInfo> sourceNamed(HyprlandKeyboardLayouts& layouts, const QString& name) {
    for (const InputSourceInfo& source : layouts.enabledSources().value_or(QList<InputSourceInfo>()))
        if (source.localizedName == name)
            return source;
    return std::nullopt;
}
} // namespace

class TestHyprlandKeyboardLayouts : public QObject {
    Q_OBJECT

    std::unique_ptr<HyprlandStandIn> hyprland_;
    std::unique_ptr<FakeMainQueue> queue_;

    // Tavrin's layouts once they answered the stand-in's devices.
    std::unique_ptr<HyprlandKeyboardLayouts> started() {
        // The constructor only begins the exchange; the answer needs the event loop, which
        // qWaitFor runs. Since init() makes warnings fail the test, the warning below is a failure
        // and not just a note. The object is returned even then.
        auto layouts = std::make_unique<HyprlandKeyboardLayouts>(*queue_, hyprland_->instanceFolder());
        if (!QTest::qWaitFor([&] { return layouts->hasAnswered(); }))
            qWarning("the layouts did not answer");
        return layouts;
    }

private Q_SLOTS:
    void init() {
        // Made before anything that refers to it. A test's layouts are gone when it returns, so
        // replacing the queue for the next test leaves no reference to the old one.
        queue_ = std::make_unique<FakeMainQueue>();
        hyprland_ = std::make_unique<HyprlandStandIn>();
        hyprland_->keyboards = {usDeRu(laptop, 0, true)};
        QVERIFY(hyprland_->listen());
        // The pattern matches any warning with text, so every test also checks that nothing
        // unexpected is logged. An expected warning has to be announced with ignoreMessage()
        // beforehand; one announcement covers one message, so a repeated warning fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    }
    void cleanup() { hyprland_.reset(); }

    void listAndCurrentAtStart_data() {
        QTest::addColumn<Version>("version");
        QTest::addColumn<QList<Keyboard>>("keyboards");
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<QString>("current");

        const QStringList usDeRuSources{QStringLiteral("xkb:us|") + english,
                                        QStringLiteral("xkb:de|") + german,
                                        QStringLiteral("xkb:ru|") + russian};
        // The same rows run for both ways a device list tells the current layout: by name in the
        // older version, by index in the newer one.
        for (const Version version : {Version::v0_40, Version::v0_51}) {
            const char* tag =
                version == Version::v0_40 ? "0.40, active_keymap: " : "0.51, active_layout_index: ";
            QTest::addRow("%sone keyboard", tag)
                << version << QList{usDeRu(laptop, 1, true)} << usDeRuSources << german;
            // Layouts and variants pair up by position: "us,de,us" with ",nodeadkeys,intl" gives
            // us, de(nodeadkeys) and us(intl). Index 2 must yield the last one, not the first
            // "us".
            QTest::addRow("%svariants", tag)
                << version
                << QList{Keyboard{laptop,
                                  QStringLiteral("us,de,us"),
                                  QStringLiteral(",nodeadkeys,intl"),
                                  {english, noDeadKeys, international},
                                  2,
                                  true}}
                << QStringList{QStringLiteral("xkb:us|") + english,
                               QStringLiteral("xkb:de(nodeadkeys)|") + noDeadKeys,
                               QStringLiteral("xkb:us(intl)|") + international}
                << international;
            // The power button is a keyboard too, listed first, of one layout.
            QTest::addRow("%sthe main keyboard decides", tag)
                << version
                << QList{Keyboard{powerButton, QStringLiteral("us"), QString(), {english}, 0, false},
                         usDeRu(laptop, 2, true)}
                << usDeRuSources << russian;
            // The first keyboard is at index 1 and the second at 2, so German can only come from
            // the first.
            QTest::addRow("%sno main keyboard: the first", tag)
                << version << QList{usDeRu(usb, 1, false), usDeRu(laptop, 2, false)} << usDeRuSources
                << german;
        }
        // The list is still known here; only the current layout is missing.
        QTest::newRow("0.51, a keyboard without an active layout (\"none\")")
            << Version::v0_51 << QList{usDeRu(laptop, -1, true)} << usDeRuSources << QStringLiteral("-");
        QTest::newRow("no layouts set: xkbcommon's default, named by the keymap")
            << Version::v0_51 << QList{Keyboard{laptop, QString(), QString(), {english}, 0, true}}
            << QStringList{QStringLiteral("xkb:us|") + english} << english;
    }
    void listAndCurrentAtStart() {
        QFETCH(Version, version);
        QFETCH(QList<Keyboard>, keyboards);
        QFETCH(QStringList, sources);
        QFETCH(QString, current);
        hyprland_->version = version;
        hyprland_->keyboards = keyboards;

        HyprlandKeyboardLayouts layouts(*queue_, hyprland_->instanceFolder());
        // The spies are attached before the event loop runs again, so the first answer, which
        // arrives through the loop, is counted.
        QSignalSpy refreshed(&layouts, &TextInputSources::sourcesRefreshed);
        QSignalSpy switched(&layouts, &TextInputSources::selectedSourceChanged);
        QTRY_COMPARE(described(layouts.enabledSources()), sources);
        QCOMPARE(currentName(layouts), current);
        // Knowing the list is not enough: with no active layout, hasAnswered() stays false.
        QCOMPARE(layouts.hasAnswered(), current != QLatin1String("-"));
        // The first answer is nobody's choice.
        QCOMPARE(refreshed.size(), 1);
        QCOMPARE(switched.size(), 0);
        // A single reading has to suffice at the start; a second request would make this fail.
        QCOMPARE(hyprland_->requests, QList<QByteArray>{"j/devices"});
    }

    // Any keyboard's switch is the current layout's; a name with commas is split at the first one only; a
    // layout of none of the listed ones (a virtual keyboard's own keymap) is no switch.
    void activeLayoutEventsSwitch_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("current");
        QTest::newRow("the main keyboard") << QByteArray("at-translated-set-2-keyboard,German") << german;
        QTest::newRow("another keyboard") << QByteArray("logitech-usb-keyboard,German") << german;
        QTest::newRow("a name with commas")
            << QByteArray("at-translated-set-2-keyboard,English (US, intl., with dead keys)")
            << international;
        // English stays current: the name is in none of the listed layouts, and the list read
        // afterwards has not changed.
        QTest::newRow("a virtual keyboard's own layout")
            << QByteArray("virtual-keyboard-wtype,English (Dvorak)") << english;
    }
    void activeLayoutEventsSwitch() {
        QFETCH(QByteArray, data);
        QFETCH(QString, current);
        // "us" occurs twice, told apart by its variant, so an event has to be matched by the full
        // layout name. The test leaves both keyboards at index 0, so the switch is to be learned
        // from the event itself.
        hyprland_->keyboards = {Keyboard{laptop,
                                         QStringLiteral("us,us,de"),
                                         QStringLiteral(",intl,"),
                                         {english, international, german},
                                         0,
                                         true},
                                Keyboard{usb,
                                         QStringLiteral("us,us,de"),
                                         QStringLiteral(",intl,"),
                                         {english, international, german},
                                         0,
                                         false}};
        const auto layouts = started();
        // Attached after the first answer, so the refresh that belongs to the start is not
        // counted.
        QSignalSpy switched(layouts.get(), &TextInputSources::selectedSourceChanged);
        QSignalSpy refreshed(layouts.get(), &TextInputSources::sourcesRefreshed);

        hyprland_->post("activelayout", data);
        // The device list says whether the keymap stayed the same.
        QTRY_COMPARE(hyprland_->requests.size(), 2);
        QTRY_COMPARE(currentName(*layouts), current);
        // Gives a superfluous second signal time to arrive before the counts are checked.
        QTest::qWait(20);
        QCOMPARE(switched.size(), current == english ? 0 : 1);
        QCOMPARE(refreshed.size(), 0);
    }

    // A layout the list lacks is a new keymap: the device list is read again, and tells the current one.
    void unknownLayoutReadsTheListAgain() {
        const auto layouts = started();
        // Set before the event is posted, so the reading that the event causes already finds the
        // new keymap.
        hyprland_->keyboards = {Keyboard{laptop,
                                         QStringLiteral("us,fr"),
                                         QStringLiteral(","),
                                         {english, QStringLiteral("French")},
                                         1,
                                         true}};
        hyprland_->post("activelayout", "at-translated-set-2-keyboard,French");
        QTRY_COMPARE(described(layouts->enabledSources()),
                     (QStringList{QStringLiteral("xkb:us|") + english, QStringLiteral("xkb:fr|French")}));
        QCOMPARE(currentName(*layouts), QStringLiteral("French"));
    }

    // Hyprland tells a new keymap's layout before "configreloaded", as it tells a switch: nobody chose
    // it, and German was in the old list too.
    void configReloadIsNoSwitch() {
        const auto layouts = started();
        QSignalSpy switched(layouts.get(), &TextInputSources::selectedSourceChanged);
        // German moves from index 1 to index 0, so an index kept from the old list would be wrong.
        hyprland_->keyboards = {
            Keyboard{laptop, QStringLiteral("de,ru"), QStringLiteral(","), {german, russian}, 0, true}};
        hyprland_->post("activelayout", "at-translated-set-2-keyboard,German");
        hyprland_->post("configreloaded", "");
        // The start, the layout event and the reload each cause one reading. Waiting for the third
        // makes sure the reload was handled before the results are checked.
        QTRY_COMPARE(hyprland_->requests.size(), 3);
        QTRY_COMPARE(described(layouts->enabledSources()),
                     (QStringList{QStringLiteral("xkb:de|") + german, QStringLiteral("xkb:ru|") + russian}));
        QCOMPARE(currentName(*layouts), german);
        // A switch announced late would come within this wait; the zero below is only worth
        // something after it.
        QTest::qWait(20);
        QCOMPARE(switched.size(), 0);
    }

    // A selection switches every keyboard; Hyprland's "ok" is success, anything else a refusal that is
    // logged once. Before 0.43 "all" names no device: each keyboard is switched by its name.
    void selectSwitchesEveryKeyboard_data() {
        QTest::addColumn<Version>("version");
        QTest::addColumn<QByteArray>("refusal");
        QTest::addColumn<int>("status");
        QTest::addColumn<QList<QByteArray>>("switchRequests");
        // Russian is the third of "us,de,ru", hence index 2 in the command.
        QTest::newRow("0.51") << Version::v0_51 << QByteArray() << 0
                              << QList<QByteArray>{"switchxkblayout all 2"};
        // "all" is tried first even here; only after its refusal is each keyboard named, in the
        // order of the device list.
        QTest::newRow("0.40: one keyboard at a time")
            << Version::v0_40 << QByteArray() << 0
            << QList<QByteArray>{"switchxkblayout all 2", "switchxkblayout at-translated-set-2-keyboard 2",
                                 "switchxkblayout logitech-usb-keyboard 2"};
        // A refusal other than the one for "all" as a device leads to no second attempt by name.
        QTest::newRow("refused") << Version::v0_51 << QByteArray("layout idx out of range of 1\n")
                                 << int(HyprlandKeyboardLayouts::statusRefused)
                                 << QList<QByteArray>{"switchxkblayout all 2"};
    }
    void selectSwitchesEveryKeyboard() {
        QFETCH(Version, version);
        QFETCH(QByteArray, refusal);
        QFETCH(int, status);
        QFETCH(QList<QByteArray>, switchRequests);
        hyprland_->version = version;
        hyprland_->keyboards = {usDeRu(laptop, 0, true), usDeRu(usb, 0, false)};
        if (!refusal.isEmpty()) {
            hyprland_->answerInstead = [refusal](const QByteArray& request) -> std::optional<QByteArray> {
                return request.startsWith("switchxkblayout") ? std::optional(refusal) : std::nullopt;
            };
            // Announced once, so a refusal logged twice fails the test, as does one that is not
            // logged.
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("did not switch.*out of range")));
        }
        const auto layouts = started();

        std::optional<int> answered;
        // Dereferencing is fine because started() waited for the list, which contains Russian.
        layouts->select(*sourceNamed(*layouts, russian), [&answered](int result) { answered = result; });
        QVERIFY(!answered); // never inside select()
        QTRY_VERIFY(answered);
        QCOMPARE(*answered, status);
        QList<QByteArray> switches = hyprland_->requests;
        // Device readings may come between the switches; how many there are is not tested here.
        switches.removeIf([](const QByteArray& request) { return request == "j/devices"; });
        QCOMPARE(switches, switchRequests);
        // After a refusal the current layout has to stay as it was, so it must not be changed
        // ahead of the answer.
        QCOMPARE(currentName(*layouts), status == 0 ? russian : english);
        if (status == 0)
            for (const Keyboard& keyboard : std::as_const(hyprland_->keyboards))
                QCOMPARE(keyboard.active, 2);
    }

    // While the event socket is away nothing is known; once Hyprland is back (after the reconnection's
    // wait) everything is read again, including what changed meanwhile.
    void eventSocketLostAndBack() {
        const auto layouts = started();
        // Has to be announced before stop(), as the warning comes while the loss is being handled.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Hyprland's IPC went away")));
        StdoutCapture output;
        hyprland_->stop();
        // An empty optional, not an empty list: the old layouts are dropped because they may no
        // longer be true.
        QTRY_VERIFY(!layouts->enabledSources());
        QVERIFY(!layouts->currentSource());
        QVERIFY(!layouts->hasAnswered());

        // Changed while nobody is connected, so no event tells of it; Russian can only come from
        // reading the devices again.
        hyprland_->keyboards = {usDeRu(laptop, 2, true)};
        QVERIFY(hyprland_->listen());
        // The retry runs on the fake queue's clock, which real time does not move. Hyprland
        // already listens here, so an early attempt would succeed and show up as a client.
        QTest::qWait(50);
        QVERIFY(!hyprland_->hasEventClient()); // no retry before its time
        queue_->advance(CompositorSocket::firstRetrySeconds);
        QTRY_VERIFY(layouts->hasAnswered());
        QCOMPARE(currentName(*layouts), russian);
        QCOMPARE(output.text(), QByteArray()); // it was reachable once: a log line, not a failure
    }

    // What is no device list or no event is ignored with one line; what came before stays.
    void malformedMessagesAreIgnored_data() {
        QTest::addColumn<QByteArray>("devices");
        QTest::addColumn<QByteArray>("event");
        QTest::addColumn<QString>("warning");
        QTest::newRow("truncated JSON") << QByteArray("{\"keyboards\": [{\"name\": \"a\",") << QByteArray()
                                        << QStringLiteral("device list is not what it sends");
        // The pattern asks for the reason too, since this is valid JSON and only the keyboards are
        // missing.
        QTest::newRow("no keyboards") << QByteArray("{\"mice\": []}") << QByteArray()
                                      << QStringLiteral("device list is not what it sends.*no keyboards");
        QTest::newRow("an array") << QByteArray("[1, 2]") << QByteArray()
                                  << QStringLiteral("device list is not what it sends");
        QTest::newRow("an event line without >>") << QByteArray() << QByteArray("activelayout German\n")
                                                  << QStringLiteral("event line that is none");
        QTest::newRow("activelayout without a keyboard")
            << QByteArray() << QByteArray("activelayout>>German\n") << QStringLiteral("names no layout");
    }
    void malformedMessagesAreIgnored() {
        QFETCH(QByteArray, devices);
        QFETCH(QByteArray, event);
        QFETCH(QString, warning);
        // The first reading is over before answerInstead is set below, so the bad answer goes to
        // the reading that configreloaded causes.
        const auto layouts = started();
        const QStringList before = described(layouts->enabledSources());
        // Once: the next reading is Hyprland's own again.
        if (!devices.isEmpty())
            hyprland_->answerInstead =
                [devices, once = true](const QByteArray& request) mutable -> std::optional<QByteArray> {
                if (request != "j/devices" || !std::exchange(once, false))
                    return std::nullopt;
                return devices;
            };
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        if (devices.isEmpty())
            hyprland_->postRaw(event);
        else
            hyprland_->post("configreloaded", "");
        // The answer is taken before the next event asks again (only the newest reading counts).
        QTRY_COMPARE(hyprland_->requests.size(), devices.isEmpty() ? 1 : 2);
        QTest::qWait(50);
        // A good event after it is still heard.
        hyprland_->post("activelayout", "at-translated-set-2-keyboard,Russian");
        QTRY_COMPARE(currentName(*layouts), russian);
        // The list from before the fault is still in place, neither emptied nor replaced by parts
        // of the bad message.
        QCOMPARE(described(layouts->enabledSources()), before);
    }

    // Hyprland 0.56 waits for the request inside its event loop once it accepted the connection, so the
    // request must not wait in a buffer for Tavrin's loop: read here before the loop runs again.
    void requestIsSentBeforeTheLoopRunsAgain() {
        // Frees the socket's path, so that the plain socket below can be bound to it.
        hyprland_->stop();
        const QByteArray path = (hyprland_->instanceFolder() + QStringLiteral("/.socket.sock")).toUtf8();
        // A plain socket, because QLocalServer would need the event loop, and running it would
        // also send a request that is still buffered.
        const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a short fixed array; qstrncpy cuts a longer path and still ends it with a
        // null.
        qstrncpy(address.sun_path, path.constData(), sizeof(address.sun_path));
        QVERIFY(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0);
        QVERIFY(::listen(listening, 1) == 0);

        HyprlandIpc ipc(*queue_, hyprland_->instanceFolder());
        ipc.request("j/devices", [](std::optional<QByteArray>) {});
        // The loop has not run since request(), so the connection must already have been made
        // inside it.
        const int accepted = ::accept(listening, nullptr, nullptr);
        char request[64] = {};
        // Does not wait: if the request is still in a buffer, this gives -1, which qMax below
        // turns into an empty text, and the comparison fails instead of hanging.
        const ssize_t size = ::recv(accepted, request, sizeof(request) - 1, MSG_DONTWAIT);
        ::close(accepted);
        ::close(listening);
        ::unlink(path.constData());
        QCOMPARE(QByteArray(request, int(qMax<ssize_t>(size, 0))), QByteArray("j/devices"));
    }

    void instanceFolder_data() {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("signature");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("problem");
        const QString runtime = QStringLiteral("/run/user/1000");
        QTest::newRow("0.40 on") << runtime << QStringLiteral("4520b30d_1767580000_1")
                                 << runtime + QStringLiteral("/hypr/4520b30d_1767580000_1") << QString();
        QTest::newRow("no signature")
            << runtime << QString() << QString() << QStringLiteral("HYPRLAND_INSTANCE_SIGNATURE is not set");
        // The signature becomes a folder name below "hypr", so a value with separators, or ".."
        // alone, is turned down: it would lead out of that folder.
        QTest::newRow("a path") << runtime << QStringLiteral("../../tmp/x") << QString()
                                << QStringLiteral("HYPRLAND_INSTANCE_SIGNATURE is no instance's name");
        QTest::newRow("a parent") << runtime << QStringLiteral("..") << QString()
                                  << QStringLiteral("HYPRLAND_INSTANCE_SIGNATURE is no instance's name");
        QTest::newRow("no runtime folder") << QString() << QStringLiteral("4520b30d_1767580000_1")
                                           << QString() << QStringLiteral("XDG_RUNTIME_DIR is not set");
    }
    void instanceFolder() {
        QFETCH(QString, runtime);
        QFETCH(QString, signature);
        QFETCH(QString, folder);
        QFETCH(QString, problem);
        QString told;
        // No folder compares as an empty string, so each row expects either a folder or a problem;
        // on success the problem text stays empty.
        QCOMPARE(HyprlandIpc::instanceFolder(runtime, signature, &told).value_or(QString()), folder);
        QCOMPARE(told, problem);
    }

    // Without an instance Tavrin says so once and goes on without layouts; a selection is answered.
    void noInstanceIsOneLine() {
        StdoutCapture output;
        HyprlandKeyboardLayouts layouts(*queue_, std::nullopt,
                                        QStringLiteral("HYPRLAND_INSTANCE_SIGNATURE is not set"));
        // A minute passes on the fake clock to show that nothing is retried and the line is not
        // repeated.
        queue_->advance(60);
        QCOMPARE(
            output.text(),
            QByteArray(
                "Tavrin: HYPRLAND_INSTANCE_SIGNATURE is not set; Hyprland's keyboard layouts are off\n"));
        QVERIFY(!layouts.enabledSources());
        std::optional<int> answered;
        // Built by hand, since without an instance there is no list to take a source from.
        layouts.select(InputSourceInfo{german, QStringLiteral("xkb:de"), {}, {}, true, QVariant(1)},
                       [&answered](int status) { answered = status; });
        // The callback is waited for through the event loop, so a caller gets an answer even
        // though there is nothing to ask.
        QTRY_COMPARE(answered, std::optional(int(TextInputSources::statusNotEnabled)));
    }

    // Sockets that are not there yet: one line however often the connection is tried, and the layouts
    // once Hyprland listens.
    void noSocketsIsOneLineUntilHyprlandListens() {
        hyprland_->stop();
        StdoutCapture output;
        HyprlandKeyboardLayouts layouts(*queue_, hyprland_->instanceFolder());
        // Each round first lets the running attempt fail in the event loop, then moves the clock
        // by the longest wait, which makes the next attempt due whatever the current delay is.
        for (int attempt = 0; attempt < 6; ++attempt) {
            QTest::qWait(20);
            queue_->advance(CompositorSocket::longestRetrySeconds);
        }
        const QByteArray lines = output.text();
        QCOMPARE(lines.count('\n'), 1);
        const QByteArray told =
            "Tavrin: cannot reach Hyprland's IPC in " + hyprland_->instanceFolder().toUtf8();
        // Only the beginning is compared, so whatever follows the folder in the line is left open.
        QVERIFY2(lines.startsWith(told), lines.constData());
        QVERIFY(!layouts.enabledSources());

        // The same layouts object has to recover by itself: the next retry finds the sockets and
        // reads the devices for the first time.
        QVERIFY(hyprland_->listen());
        queue_->advance(CompositorSocket::longestRetrySeconds);
        QTRY_VERIFY(layouts.hasAnswered());
        QCOMPARE(currentName(layouts), english);
    }
};

// Runs with a core application only, as local sockets and the event loop need no display.
QTEST_GUILESS_MAIN(TestHyprlandKeyboardLayouts)
#include "tst_HyprlandKeyboardLayouts.moc"
