// niri's layouts through its IPC, against a stand-in socket: the list and the current layout from the
// event stream and the KeyboardLayouts request, switches made in niri, a selection niri takes or
// refuses, the stream lost and back, lines that are no message, and a session without NIRI_SOCKET.
#include "fakes/FakeMainQueue.h"
#include "fakes/StdoutCapture.h"
#include "platform/linux/niri/NiriKeyboardLayouts.h"
#include "platform_linux/NiriStandIn.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Flattens each source to "id|name", with "-" for a missing part, so that whole lists can be
// compared at once. No answer and an empty list both come out empty; tests that need the
// difference check enabledSources() itself.
QStringList idsOf(const std::optional<QList<InputSourceInfo>>& sources) {
    QStringList ids;
    for (const InputSourceInfo& source : sources.value_or(QList<InputSourceInfo>()))
        ids.append(source.sourceID.value_or(QStringLiteral("-")) + u'|' +
                   source.localizedName.value_or(QStringLiteral("-")));
    return ids;
}

// The order counts: switchTo() and niri's SwitchLayout address a layout by its position, here 0
// for us, 1 for de and 2 for ru.
const QStringList usDeRu{QStringLiteral("xkb:us|English (US)"), QStringLiteral("xkb:de|German"),
                         QStringLiteral("xkb:ru|Russian")};

// The warnings of tavrin.niri, while it lives.
class NiriWarnings {
public:
    // One instance at a time: the lines are shared, and a second instance would clear those of the
    // first.
    NiriWarnings() {
        lines_.clear();
        previous_ = qInstallMessageHandler(&NiriWarnings::handle);
    }
    ~NiriWarnings() { qInstallMessageHandler(previous_); }
    static const QStringList& lines() { return lines_; }

private:
    // Messages are not passed on to the previous handler, so while the object lives, Qt messages
    // of other categories and levels are dropped.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtWarningMsg && QByteArray(context.category) == "tavrin.niri")
            lines_.append(message);
    }
    // Static because a Qt message handler is a plain function without an object to write to.
    static inline QStringList lines_;
    QtMessageHandler previous_ = nullptr;
};
} // namespace

class TestNiriKeyboardLayouts : public QObject {
    Q_OBJECT

    QString path_;
    std::unique_ptr<NiriStandIn> niri_;
    FakeMainQueue queue_;

    // Returns once the first answer is in, so tests start from a known list. The wait sits in a
    // void lambda because QTRY_VERIFY leaves with a bare return, which a function with a result
    // cannot contain. On a timeout only the lambda is left: the test is marked failed, but the
    // layouts are still returned.
    std::unique_ptr<NiriKeyboardLayouts> connectedLayouts() {
        auto layouts = std::make_unique<NiriKeyboardLayouts>(queue_, path_);
        [&] { QTRY_VERIFY(layouts->hasAnswered()); }();
        return layouts;
    }

private Q_SLOTS:
    void init() {
        // With XDG_RUNTIME_DIR unset the path would be /niri.sock at the root, so the variable has
        // to name a writable directory.
        path_ = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/niri.sock");
        niri_ = std::make_unique<NiriStandIn>(path_);
        QVERIFY(niri_->listen());
    }
    void cleanup() { niri_.reset(); }

    // niri's stream begins with the layouts; the request alone gives them too.
    void listAtStart_data() {
        QTest::addColumn<bool>("streamStartsWithLayouts");
        QTest::newRow("from the event stream") << true;
        QTest::newRow("from the request alone") << false;
    }
    void listAtStart() {
        QFETCH(bool, streamStartsWithLayouts);
        niri_->streamStartsWithLayouts = streamStartsWithLayouts;
        // Moved off the first layout before connecting, so that xkb:de below shows the index was
        // read and not just defaulted to 0.
        niri_->switchTo(1);
        NiriKeyboardLayouts layouts(queue_, path_);
        QSignalSpy refreshed(&layouts, &TextInputSources::sourcesRefreshed);
        QSignalSpy switched(&layouts, &TextInputSources::selectedSourceChanged);
        // Before the first answer the list is absent, which is not the same as empty.
        QVERIFY(!layouts.enabledSources());
        QTRY_VERIFY(layouts.hasAnswered());
        QCOMPARE(idsOf(layouts.enabledSources()), usDeRu);
        QCOMPARE(layouts.currentSource()->sourceID, QStringLiteral("xkb:de"));
        // Both requests go out in either row; the row decides just whether the stream brings the
        // layouts by itself.
        QTRY_COMPARE(niri_->requests(), (QByteArrayList{"\"EventStream\"", "\"KeyboardLayouts\""}));
        // When the stream starts with the layouts, the same list comes again as the reply to the
        // request, yet one refresh is expected.
        QTRY_COMPARE(refreshed.count(), 1);
        QCOMPARE(switched.count(), 0); // nobody chose it
    }

    void switchInNiriIsAnnounced() {
        auto layouts = connectedLayouts();
        QSignalSpy switched(layouts.get(), &TextInputSources::selectedSourceChanged);
        niri_->switchTo(2);
        QVERIFY(switched.wait());
        QCOMPARE(layouts->currentSource()->sourceID, QStringLiteral("xkb:ru"));
        niri_->switchTo(2); // no change: nothing to tell
        niri_->switchTo(0);
        QVERIFY(switched.wait());
        // One for the move from 0 to 2 and one for the move back to 0; announcing the repeated 2
        // would have made it three.
        QCOMPARE(switched.count(), 2);
        QCOMPARE(layouts->currentSource()->sourceID, QStringLiteral("xkb:us"));
    }

    // A new keymap (niri's config reloaded) is read again, as a refresh, never as a switch.
    void changedLayoutsAreReadAgain() {
        auto layouts = connectedLayouts();
        QSignalSpy refreshed(layouts.get(), &TextInputSources::sourcesRefreshed);
        QSignalSpy switched(layouts.get(), &TextInputSources::selectedSourceChanged);
        niri_->changeLayouts(
            {QStringLiteral("German"), QStringLiteral("English (US, intl., with dead keys)")}, 1);
        QVERIFY(refreshed.wait());
        QCOMPARE(idsOf(layouts->enabledSources()),
                 (QStringList{QStringLiteral("xkb:de|German"),
                              QStringLiteral("xkb:us(intl)|English (US, intl., with dead keys)")}));
        QCOMPARE(layouts->currentSource()->sourceID, QStringLiteral("xkb:us(intl)"));
        QCOMPARE(switched.count(), 0);
    }

    void selectAsksNiri_data() {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("current");
        QTest::newRow("Ok") << QString() << 0 << QStringLiteral("xkb:ru");
        QTest::newRow("Err") << QStringLiteral("no such layout") << int(NiriKeyboardLayouts::statusRefused)
                             << QStringLiteral("xkb:us");
    }
    void selectAsksNiri() {
        QFETCH(QString, refusal);
        QFETCH(int, status);
        QFETCH(QString, current);
        niri_->refuseSwitchesWith = refusal;
        auto layouts = connectedLayouts();
        NiriWarnings warnings;
        std::optional<int> answer;
        // Read inside the callback, because the current layout must already be settled when the
        // caller is told: ru after Ok, still us after a refusal.
        std::optional<QString> currentWhenDone;
        bool returned = false;
        layouts->select(layouts->enabledSources()->at(2), [&](int result) {
            QVERIFY(returned); // never inside select()
            answer = result;
            currentWhenDone = layouts->currentSource()->sourceID;
        });
        returned = true;
        QTRY_VERIFY(answer);
        QCOMPARE(*answer, status);
        QCOMPARE(*currentWhenDone, current);
        // The index is the position in niri's list, so the source taken with at(2) is asked for as
        // 2.
        QCOMPARE(niri_->requests().last(),
                 QByteArray(R"({"Action":{"SwitchLayout":{"layout":{"Index":2}}}})"));
        QCOMPARE(warnings.lines().size(), refusal.isEmpty() ? 0 : 1);
    }

    // Gone, the layouts are unknown; back (after the backoff, on virtual time), they are read again.
    void streamLostAndBack() {
        auto layouts = connectedLayouts();
        NiriWarnings warnings;
        QSignalSpy refreshed(layouts.get(), &TextInputSources::sourcesRefreshed);
        StdoutCapture output;
        niri_->quit();
        QVERIFY(refreshed.wait());
        QVERIFY(!layouts->enabledSources());
        QVERIFY(!layouts->currentSource());
        QCOMPARE(warnings.lines().size(), 1);

        // Changed while no stream is open to tell of it, so the new list can only come from
        // reading again after the reconnect.
        niri_->changeLayouts({QStringLiteral("German"), QStringLiteral("Russian")}, 1);
        QVERIFY(niri_->listen());
        // Half a second of virtual time brings the retry due. listen() has to come first, or that
        // attempt would find nobody there.
        queue_.advance(0.5);
        QTRY_VERIFY(layouts->hasAnswered());
        QCOMPARE(idsOf(layouts->enabledSources()),
                 (QStringList{QStringLiteral("xkb:de|German"), QStringLiteral("xkb:ru|Russian")}));
        QCOMPARE(layouts->currentSource()->sourceID, QStringLiteral("xkb:ru"));
        // The lost stream is gone, and the reconnect opened a single new one.
        QCOMPARE(niri_->streamCount(), 1);
        // The loss and the return together print one line.
        QCOMPARE(output.text().count('\n'), 1);
        QVERIFY(output.text().startsWith(QByteArray("Tavrin: niri's IPC at ").append(path_.toUtf8())));
    }

    // One line of log each, and the stream goes on.
    void malformedLineIsIgnored_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("no JSON") << QByteArray("KeyboardLayoutSwitched 1\n");
        QTest::newRow("an array") << QByteArray("[{\"KeyboardLayoutSwitched\":{\"idx\":1}}]\n");
        QTest::newRow("two variants in one") << QByteArray(R"({"KeyboardLayoutSwitched":{"idx":1},"X":{}})"
                                                           "\n");
        QTest::newRow("a switch without its index")
            << QByteArray("{\"KeyboardLayoutSwitched\":{\"index\":1}}\n");
        QTest::newRow("layouts without names")
            << QByteArray("{\"KeyboardLayoutsChanged\":{\"keyboard_layouts\":{\"current_idx\":0}}}\n");
    }
    // The bad line goes out first and a valid switch to ru follows on the same stream, so the
    // switch also shows that the stream survived. Most rows carry a 1, the position of German:
    // taken as a switch, it would add a second announcement and fail the count.
    void malformedLineIsIgnored() {
        QFETCH(QByteArray, line);
        auto layouts = connectedLayouts();
        NiriWarnings warnings;
        QSignalSpy switched(layouts.get(), &TextInputSources::selectedSourceChanged);
        niri_->sendOnStreams(line);
        niri_->switchTo(2);
        QVERIFY(switched.wait());
        QCOMPARE(switched.count(), 1);
        QCOMPARE(layouts->currentSource()->sourceID, QStringLiteral("xkb:ru"));
        QCOMPARE(idsOf(layouts->enabledSources()), usDeRu);
        QCOMPARE(warnings.lines().size(), 1);
    }

    // Said once, however often the socket is tried again.
    void unreachableNiri_data() {
        QTest::addColumn<bool>("socketVariableSet");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("attempts");
        QTest::newRow("no NIRI_SOCKET") << false << QByteArray("Tavrin: NIRI_SOCKET is not set") << 0;
        // Three rounds of retries must still leave a single line.
        QTest::newRow("nothing listens") << true << QByteArray("Tavrin: niri's IPC at ") << 3;
    }
    void unreachableNiri() {
        QFETCH(bool, socketVariableSet);
        QFETCH(QByteArray, line);
        QFETCH(int, attempts);
        niri_.reset();
        StdoutCapture output;
        NiriKeyboardLayouts layouts(queue_, socketVariableSet ? path_ : QString());
        // Each round first lets the refusal arrive, then moves the time on by the longest retry
        // delay, so that the next attempt is due however far the backoff has grown.
        for (int attempt = 0; attempt < attempts; ++attempt) {
            QTest::qWait(0); // the refusal is told on a later turn
            queue_.advance(CompositorSocket::longestRetrySeconds);
        }
        QCoreApplication::processEvents();
        QVERIFY(!layouts.enabledSources());
        QVERIFY(!layouts.hasAnswered());
        const QByteArray text = output.text();
        QVERIFY2(text.startsWith(line), text.constData());
        QCOMPARE(text.count('\n'), 1);
        QVERIFY(text.contains("layouts via fcitx5 or IBus only"));
    }
};

// The sockets need an event loop but no display, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestNiriKeyboardLayouts)
#include "tst_NiriKeyboardLayouts.moc"
