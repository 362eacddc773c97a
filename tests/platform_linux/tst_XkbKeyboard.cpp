/*
 * Drives the XKB input sources and the Caps Lock state against a real X server started for the
 * test. Layouts are set with setxkbmap, keys are pressed with xdotool, and XkbProbe locks groups
 * or Caps Lock and reads them back, so many changes come from outside the connection under test.
 * It learns of those through events, hence the QTRY checks, which turn the event loop until the
 * value fits. Before each test init restores a known state and then opens a fresh connection.
 */
#include "platform_linux/XServerSession.h"
#include "platform_linux/XkbProbe.h"

#include "fakes/AwaitedAnswer.h"
#include "fakes/FakeMainQueue.h"
#include "indicators/CapsLockMonitor.h"
#include "input_sources/InputMethodManager.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/XkbCapsLockState.h"
#include "platform/linux/x11/XkbInputSources.h"

#include <QtTest>
#include <memory>

// XKB layouts and Caps Lock against a real X server.
class TestXkbKeyboard : public QObject {
    Q_OBJECT
private:
    // Declared first so that it is destroyed last: the probe and the connection use its display.
    std::unique_ptr<XServerSession> session_;
    std::unique_ptr<XkbProbe> probe_;
    std::unique_ptr<X11Connection> x11_;

    // Variants go with layouts by position: us,de with ,nodeadkeys gives us no variant and de the
    // nodeadkeys one. An exit code of 0 counts as success.
    bool setLayouts(const QString& layouts, const QString& variants) {
        return session_->run({QStringLiteral("setxkbmap"), QStringLiteral("-layout"), layouts,
                              QStringLiteral("-variant"), variants}) == 0;
    }
    bool pressCapsLock() {
        return session_->run(
                   {QStringLiteral("xdotool"), QStringLiteral("key"), QStringLiteral("Caps_Lock")}) == 0;
    }
    static QStringList ids(const QList<InputSourceInfo>& sources) {
        QStringList result;
        for (const InputSourceInfo& source : sources)
            result.append(source.sourceID.value_or(QStringLiteral("<none>")));
        return result;
    }

private Q_SLOTS:
    void initTestCase() {
        session_ = std::make_unique<XServerSession>();
        QVERIFY2(session_->error().isEmpty(), qPrintable(session_->error()));
        probe_ = std::make_unique<XkbProbe>(session_->display());
        QVERIFY(probe_->isReady());
    }

    // Every test starts from two layouts, the first one locked and Caps Lock off, on a connection that
    // has seen none of the preparation.
    void init() {
        QVERIFY(setLayouts(QStringLiteral("us,de"), QStringLiteral(",nodeadkeys")));
        // The test before may have left another group or Caps Lock locked, so both are put back
        // here and not left to setxkbmap.
        QVERIFY(probe_->lockGroup(0));
        QVERIFY(probe_->lockCapsLock(false));
        x11_ = std::make_unique<X11Connection>(session_->display());
        QVERIFY(x11_->isConnected());
    }

    void cleanup() { x11_.reset(); }

    void listsOneSourcePerGroup() {
        XkbInputSources sources(x11_.get());
        const auto list = sources.enabledSources();
        QVERIFY(list);
        QCOMPARE(list->size(), 2);
        // The handle is the group's number, counted from 0. The id is xkb: and the layout, with a
        // variant in brackets if there is one: de with nodeadkeys gives xkb:de(nodeadkeys).
        QCOMPARE(list->at(0), (InputSourceInfo{QStringLiteral("English (US)"), QStringLiteral("xkb:us"),
                                               InputSourceKind::categoryKeyboard,
                                               InputSourceKind::typeKeyboardLayout, true, QVariant(0)}));
        QCOMPARE(list->at(1).localizedName, std::optional<QString>(QStringLiteral("German (no dead keys)")));
        QCOMPARE(list->at(1).sourceID, std::optional<QString>(QStringLiteral("xkb:de(nodeadkeys)")));
        QCOMPARE(list->at(1).handle, QVariant(1));
        QCOMPARE(sources.currentSource(), std::optional<InputSourceInfo>(list->at(0)));
    }

    void selectLocksTheGroupAndReportsTheChange() {
        XkbInputSources sources(x11_.get());
        XkbCapsLockState capsLock(x11_.get()); // its change marks how far the connection has been read
        QSignalSpy changed(&sources, &TextInputSources::selectedSourceChanged);
        const InputSourceInfo german = sources.enabledSources()->at(1);
        QCOMPARE(awaitSelect(sources, german), std::optional(0));
        // The probe asks the server, so the 0 that select answered is not taken on its word alone.
        QCOMPARE(probe_->lockedGroup(), 1);
        QCOMPARE(sources.currentSource(),
                 std::optional<InputSourceInfo>(german)); // the server's, whether or not the event is in
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(awaitSelect(sources, german), std::optional(0)); // already selected: no second notification
        // A signal that should not come cannot be waited for. Caps Lock is changed after the
        // second select, and the server sends events in order, so once that change has arrived a
        // second layout notification would have arrived too.
        QVERIFY(probe_->lockCapsLock(true));
        QTRY_VERIFY(capsLock.isCapsLockOn());
        QCOMPARE(changed.count(), 1);
    }

    void groupLockedElsewhereIsReported() {
        XkbInputSources sources(x11_.get());
        QSignalSpy changed(&sources, &TextInputSources::selectedSourceChanged);
        QVERIFY(probe_->lockGroup(1));
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(sources.currentSource()->sourceID,
                 std::optional<QString>(QStringLiteral("xkb:de(nodeadkeys)")));
        QVERIFY(probe_->lockGroup(0));
        QTRY_COMPARE(changed.count(), 2);
        QCOMPARE(sources.currentSource()->sourceID, std::optional<QString>(QStringLiteral("xkb:us")));
    }

    void selectingAGroupThatIsGoneFails() {
        XkbInputSources sources(x11_.get());
        // Neither this id nor a group 2 exists among us and de, so select answers -1 and leaves
        // the locked group at 0.
        const InputSourceInfo french{QStringLiteral("French"),
                                     QStringLiteral("xkb:fr"),
                                     InputSourceKind::categoryKeyboard,
                                     InputSourceKind::typeKeyboardLayout,
                                     true,
                                     QVariant(2)};
        QCOMPARE(awaitSelect(sources, french), std::optional(-1));
        QCOMPARE(probe_->lockedGroup(), 0);
    }

    void sourceHandedOutBeforeAKeymapChangeSelectsByItsId() {
        XkbInputSources sources(x11_.get());
        const InputSourceInfo german = sources.enabledSources()->at(1);
        QVERIFY(setLayouts(QStringLiteral("ru,us,de"), QStringLiteral(",,nodeadkeys")));
        // Waits for the new list, as the keymap event may not be in yet. German has moved from
        // group 1 to group 2.
        QTRY_COMPARE(ids(*sources.enabledSources()),
                     (QStringList{QStringLiteral("xkb:ru"), QStringLiteral("xkb:us"),
                                  QStringLiteral("xkb:de(nodeadkeys)")}));
        // Its handle says group 1, now Russian's neighbour.
        QCOMPARE(awaitSelect(sources, german), std::optional(0));
        // The id decides over the stale handle: going by handle 1 would have locked us.
        QCOMPARE(probe_->lockedGroup(), 2);
    }

    void keymapChangeRefreshesTheList() {
        XkbInputSources sources(x11_.get());
        QVERIFY(setLayouts(QStringLiteral("us,de,ru"), QStringLiteral(",,")));
        QTRY_COMPARE(sources.enabledSources()->size(), 3);
        const QList<InputSourceInfo> list = *sources.enabledSources();
        // The de group now comes without its variant, so its id loses the brackets and its name
        // the part about dead keys.
        QCOMPARE(ids(list),
                 (QStringList{QStringLiteral("xkb:us"), QStringLiteral("xkb:de"), QStringLiteral("xkb:ru")}));
        QCOMPARE(list.at(1).localizedName, std::optional<QString>(QStringLiteral("German")));
        QCOMPARE(list.at(2).localizedName, std::optional<QString>(QStringLiteral("Russian")));
        QCOMPARE(list.at(2).handle, QVariant(2));
    }

    void keymapChangeUnderTheCurrentGroupIsAChange() {
        XkbInputSources sources(x11_.get());
        QVERIFY(probe_->lockGroup(1));
        QTRY_COMPARE(sources.currentSource()->sourceID,
                     std::optional<QString>(QStringLiteral("xkb:de(nodeadkeys)")));
        // Made after the move to group 1 has been seen, so that move is not counted.
        QSignalSpy changed(&sources, &TextInputSources::selectedSourceChanged);
        // The locked group stays number 1 but turns from German into French, so a check on the
        // group number alone would miss the change.
        QVERIFY(setLayouts(QStringLiteral("us,fr"), QStringLiteral(",")));
        QTRY_VERIFY(changed.count() >= 1);
        QTRY_COMPARE(sources.currentSource()->sourceID, std::optional<QString>(QStringLiteral("xkb:fr")));
        QCOMPARE(sources.currentSource()->localizedName, std::optional<QString>(QStringLiteral("French")));
    }

    void capsLockFollowsTheKey() {
        XkbCapsLockState capsLock(x11_.get());
        QVERIFY(!capsLock.isCapsLockOn());
        QVERIFY(pressCapsLock());
        QTRY_VERIFY(capsLock.isCapsLockOn());
        QVERIFY(pressCapsLock());
        QTRY_VERIFY(!capsLock.isCapsLockOn());
    }

    void capsLockAlreadyOnIsKnownAtOnce() {
        QVERIFY(pressCapsLock());
        // The server is asked through the probe first, so a failure below lies with the reader and
        // not with the key press.
        QVERIFY(probe_->isCapsLockOn());
        // Opened after the press: no event will tell this connection about it, so the state has to
        // be read at the start.
        X11Connection fresh(session_->display());
        XkbCapsLockState capsLock(&fresh);
        QVERIFY(capsLock.isCapsLockOn());
    }

    // Both select XKB state notifications on one connection; neither may take the other's away.
    // (Caps Lock is pressed in the first group: in another one xdotool flips groups while it types.)
    void groupsAndCapsLockOnOneConnection() {
        // In this order the sources select state events on a connection where Caps Lock already
        // did; replacing that selection instead of adding to it could leave the press below
        // unseen.
        XkbCapsLockState capsLock(x11_.get());
        XkbInputSources sources(x11_.get());
        QSignalSpy changed(&sources, &TextInputSources::selectedSourceChanged);
        QVERIFY(pressCapsLock());
        QTRY_VERIFY(capsLock.isCapsLockOn());
        QVERIFY(probe_->lockGroup(1));
        QTRY_COMPARE(changed.count(), 1);
        QVERIFY(capsLock.isCapsLockOn());
        QVERIFY(probe_->lockGroup(0));
        QTRY_COMPARE(changed.count(), 2);
        QVERIFY(pressCapsLock());
        QTRY_VERIFY(!capsLock.isCapsLockOn());
        QCOMPARE(changed.count(), 2); // a Caps Lock press is no change of layout
    }

    // A Caps Lock press and a group lock made by other clients reach their followers as XKB events: no
    // timer runs and the virtual clock stands still, yet both are seen, each once.
    void capsLockAndGroupChangesArriveWithoutAPoll() {
        XkbInputSources sources(x11_.get());
        XkbCapsLockState capsLock(x11_.get());
        QVERIFY(sources.announcesEverySwitch());
        QVERIFY(capsLock.announcesChanges());
        FakeMainQueue queue;
        InputMethodManager inputMethods(sources, queue);
        CapsLockMonitor monitor(capsLock, queue);
        queue.advance(CapsLockMonitor::pollInterval); // the monitor's first reading
        // From here on nothing is scheduled and the test does not advance the clock, so a change
        // seen below must have come by an event.
        QCOMPARE(queue.pendingCount(), std::size_t(0));
        const double frozen = queue.now();
        QSignalSpy names(&inputMethods, &InputMethodManager::currentInputMethodChanged);
        QSignalSpy flips(&monitor, &CapsLockMonitor::isCapsLockOnChanged);

        QVERIFY(pressCapsLock());
        QTRY_COMPARE(flips.count(), 1);
        QCOMPARE(flips.at(0).at(0).toBool(), true);
        QVERIFY(probe_->lockGroup(1));
        QTRY_COMPARE(names.count(), 1);
        QCOMPARE(names.at(0).at(0).toString(), QStringLiteral("German (no dead keys)"));
        QVERIFY(probe_->lockGroup(0));
        QTRY_COMPARE(names.count(), 2);
        QCOMPARE(names.at(1).at(0).toString(), QStringLiteral("English (US)"));
        QVERIFY(probe_->lockCapsLock(false));
        QTRY_COMPARE(flips.count(), 2);
        QCOMPARE(flips.at(1).at(0).toBool(), false);
        QCOMPARE(names.count(), 2); // Caps Lock is no switch, and no switch flips Caps Lock
        QCOMPARE(queue.now(), frozen);
        QCOMPARE(queue.pendingCount(), std::size_t(0));
    }

    void lostServerLeavesEverythingQuiet() {
        // A server of its own, because ending the shared one would take it from the other tests.
        auto privateSession = std::make_unique<XServerSession>();
        QVERIFY(privateSession->error().isEmpty());
        X11Connection x11(privateSession->display());
        XkbInputSources sources(&x11);
        XkbCapsLockState capsLock(&x11);
        // The sources work before the loss, so the empty answers afterwards are due to it.
        QVERIFY(sources.enabledSources());
        QSignalSpy lost(&x11, &X11Connection::disconnected);
        privateSession.reset();
        QTRY_COMPARE(lost.count(), 1);
        // With the server gone the sources answer with empty optionals, select gives -1, and Caps
        // Lock reads as off.
        QVERIFY(!sources.enabledSources());
        QVERIFY(!sources.currentSource());
        QCOMPARE(awaitSelect(sources, InputSourceInfo{}), std::optional(-1));
        QVERIFY(!capsLock.isCapsLockOn());
    }
};

QTEST_GUILESS_MAIN(TestXkbKeyboard)
#include "tst_XkbKeyboard.moc"
