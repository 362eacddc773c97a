#include "platform/linux/session/SessionServices.h"

#include "fakes/FakeCapsLockState.h"
#include "fakes/FakeMainQueue.h"
#include "fakes/FakeTextInputSources.h"
#include "fakes/FakeWorkspace.h"
#include "platform/linux/DesktopKind.h"
#include "platform/linux/DesktopServices.h"
#include "platform/linux/session/SessionBackends.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/xdg/DesktopEntryIndex.h"

#include <QtTest>

namespace {
// A desktop made up here, whose services are fakes; it may have been refused its own Caps Lock source.
class TestDesktopServices final : public DesktopServices {
public:
    TestDesktopServices(const DesktopContext& context, const std::optional<QString>& capsLockRefusal)
        : inputSources(context.queue) {
        serve(inputSources, workspace);
        // The fake is served either way: the refused row still gets capsLockState, while its
        // announcement names the keyboard LEDs and the reason passed here.
        if (capsLockRefusal)
            fellBackToKeyboardLeds(*capsLockRefusal);
        serve(capsLockState);
    }

    FakeTextInputSources inputSources;
    FakeWorkspace workspace;
    FakeCapsLockState capsLockState;
};

DesktopKind testDesktop(std::unique_ptr<DesktopServices> (*make)(const DesktopContext&)) {
    return {
        .key = QStringLiteral("test"),
        .name = QStringLiteral("Test"),
        .isWayland = false,
        .currentDesktop = {},
        .busService = {},
        .compositorVariable = {},
        .applications = QStringLiteral("applications via fakes"),
        .layouts = QStringLiteral("layouts via fakes"),
        .capsLock = QStringLiteral("Caps Lock via a fake"),
        .make = make,
    };
}

// Lives at namespace scope because the data rows keep its address until the test has run.
const DesktopKind served = testDesktop([](const DesktopContext& context) -> std::unique_ptr<DesktopServices> {
    return std::make_unique<TestDesktopServices>(context, std::nullopt);
});
const DesktopKind refused =
    testDesktop([](const DesktopContext& context) -> std::unique_ptr<DesktopServices> {
        return std::make_unique<TestDesktopServices>(context, QStringLiteral("the test refused"));
    });
} // namespace

class TestSessionServices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void makeHandsOverToTheChosenDesktop_data() {
        QTest::addColumn<const DesktopKind*>("desktop");
        QTest::addColumn<QString>("announcement");
        QTest::newRow("own Caps Lock source")
            << &served
            << QStringLiteral(
                   "Session: Test: applications via fakes, layouts via fakes, Caps Lock via a fake");
        QTest::newRow("Caps Lock source refused")
            << &refused
            << QStringLiteral("Session: Test: applications via fakes, layouts via fakes, Caps Lock via "
                              "keyboard LEDs (the test refused)");
    }

    void makeHandsOverToTheChosenDesktop() {
        QFETCH(const DesktopKind*, desktop);
        QFETCH(QString, announcement);
        SessionBackends session = SessionBackends::choose({}, {}, {desktop});
        const std::unique_ptr<DesktopServices> services = SessionServices::make(
            session, x11_, queue_, desktopEntries_, QStringLiteral("app.tavrin.Tavrin"));

        // The cast gives null if make returned some other type, and the check stops the test
        // before built is used.
        auto* built = dynamic_cast<TestDesktopServices*>(services.get());
        QVERIFY(built);
        QCOMPARE(&services->inputSources(), &built->inputSources);
        QCOMPARE(&services->workspace(), &built->workspace);
        QCOMPARE(&services->capsLockState(), &built->capsLockState);
        // The made-up desktop serves neither of these, so both come back null.
        QVERIFY(!services->activeScreen());
        QVERIFY(!services->shellExtension());
        // Read after make, since a refusal is reported while the services are being constructed.
        QCOMPARE(session.announcement(), announcement);

        // An application coming to the front may switch the input method: the sources look again.
        built->workspace.activate(QStringLiteral("org.example.Editor"));
        // The test connects nothing itself: one activation gives one expected switch through what
        // was wired while the services were built.
        QCOMPARE(built->inputSources.expectedSwitches, 1);
    }

private:
    FakeMainQueue queue_;
    X11Connection x11_{QByteArrayLiteral(":-1")}; // the desktops made up here need no X server
    DesktopEntryIndex desktopEntries_{QStringList()};
};

QTEST_GUILESS_MAIN(TestSessionServices)
#include "tst_SessionServices.moc"
