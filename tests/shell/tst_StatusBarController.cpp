#include "FakeApplication.h"
#include "FakeCapsLockState.h"
#include "FakeFolders.h"
#include "FakeHUDPresenter.h"
#include "FakeLoginItem.h"
#include "FakeMainQueue.h"
#include "FakeTextInputSources.h"
#include "indicators/CapsLockMonitor.h"
#include "input_sources/InputMethodManager.h"
#include "settings/SettingsManager.h"
#include "shell/StatusBarController.h"

#include <QTest>

namespace {
QStringList describe(const QList<HUDKind>& requests) {
    QStringList lines;
    for (const HUDKind& kind : requests) {
        if (const auto* inputMethod = std::get_if<HUDKind::InputMethod>(&kind.value))
            lines.append(inputMethod->name);
        else
            lines.append(std::get<HUDKind::CapsLock>(kind.value).isOn ? QStringLiteral("caps on")
                                                                      : QStringLiteral("caps off"));
    }
    return lines;
}

AppSettings settingsWith(bool showInputHUD, bool onActivation, bool showDockIcon = false) {
    AppSettings settings;
    settings.showInputHUD = showInputHUD;
    settings.showInputHUDOnAppActivation = onActivation;
    settings.showDockIcon = showDockIcon;
    return settings;
}
} // namespace

// The status bar's indicator triggering on fakes: ABC is current, German and French are enabled.
class StatusBarFixture {
public:
    explicit StatusBarFixture(const AppSettings& initial = settingsWith(true, true)) {
        sources.sources = {FakeTextInputSources::layout("U.S.", "xkb:us"),
                           FakeTextInputSources::layout("German", "xkb:de"),
                           FakeTextInputSources::layout("French", "xkb:fr")};
        sources.currentIndex = 0;
        settingsManager.setSettings(initial);
    }

    QStringList shown() const { return describe(hud.requests); }

    FakeMainQueue queue;
    FakeFolders folders;
    FakeLoginItem loginItem;
    FakeTextInputSources sources;
    FakeCapsLockState capsLockState;
    FakeApplication application;
    FakeHUDPresenter hud;
    SettingsManager settingsManager{folders, loginItem};
    InputMethodManager inputMethods{sources, queue};
    CapsLockMonitor capsLockMonitor{capsLockState, queue};
    StatusBarController controller{{settingsManager, inputMethods, capsLockMonitor, application, queue, hud}};
};

class StatusBarControllerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void inputMethodHUDsWaitHalfASecondAfterStart() {
        StatusBarFixture f;
        f.controller.start();
        f.queue.advance(0.1);
        f.sources.userSelects("xkb:de");
        f.queue.advance(0.3);
        f.sources.userSelects("xkb:fr");
        f.queue.advance(0.09);
        QCOMPARE(f.shown(), QStringList{});
        QVERIFY(!f.controller.isReadyToShowInputHUD());
        f.queue.advance(0.01);
        QVERIFY(f.controller.isReadyToShowInputHUD());
        f.sources.userSelects("xkb:us");
        f.queue.runUntilIdle();
        QCOMPARE(f.shown(), QStringList{"ABC"});
    }

    void nothingBeforeStart() {
        StatusBarFixture f;
        f.queue.advance(5);
        f.sources.userSelects("xkb:de");
        f.queue.advance(5);
        QCOMPARE(f.shown(), QStringList{});
    }

    void eachRealChangeShowsOneHUDOnALaterTurn() {
        StatusBarFixture f;
        f.controller.start();
        f.queue.advance(1);
        f.sources.userSelects("xkb:de");
        QCOMPARE(f.shown(), QStringList{}); // delivered on the next turn of the loop
        f.queue.runUntilIdle();
        f.sources.userSelects("xkb:us");
        f.queue.runUntilIdle();
        // A refresh or a poll that finds the same name is no change.
        f.sources.notifyChanged();
        f.queue.advance(1);
        QCOMPARE(f.shown(), (QStringList{"German", "ABC"}));
    }

    void thePollFindsChangesTheSystemDidNotReport() {
        StatusBarFixture f;
        f.controller.start();
        f.queue.advance(1);
        f.sources.currentIndex = 2;
        f.queue.advance(0.25);
        QCOMPARE(f.shown(), QStringList{"French"});
    }

    void anApplicationSwitchShowsOneHUD() {
        StatusBarFixture f;
        f.controller.start();
        f.queue.advance(1);
        f.controller.setAwaitingAppActivationHUD(true);
        f.sources.userSelects("xkb:de"); // the engine's own selection
        f.queue.advance(0.1);
        f.controller.showAppActivationHUD("German");
        QVERIFY(!f.controller.isAwaitingAppActivationHUD());
        f.queue.advance(1);
        QCOMPARE(f.shown(), QStringList{"German"});
    }

    void hudSettings_data() {
        QTest::addColumn<bool>("showInputHUD");
        QTest::addColumn<bool>("onActivation");
        QTest::addColumn<QStringList>("expected");
        // Events: caps lock on at 0.1 s (before arming, while awaiting), German chosen, an activation HUD.
        QTest::newRow("both on") << true << true << QStringList{"caps on", "German", "French"};
        QTest::newRow("activation HUD off") << true << false << QStringList{"caps on", "German"};
        QTest::newRow("HUD off") << false << true << QStringList{};
    }
    void hudSettings() {
        QFETCH(bool, showInputHUD);
        QFETCH(bool, onActivation);
        QFETCH(QStringList, expected);
        StatusBarFixture f(settingsWith(showInputHUD, onActivation));
        f.controller.start();
        // Caps Lock ignores both gates.
        f.controller.setAwaitingAppActivationHUD(true);
        f.capsLockState.on = true;
        f.queue.advance(0.25);
        f.controller.setAwaitingAppActivationHUD(false);
        f.queue.advance(1);
        f.sources.userSelects("xkb:de");
        f.queue.runUntilIdle();
        f.controller.showAppActivationHUD("French");
        QCOMPARE(f.shown(), expected);
    }

    void settingsAreReadWhenEachEventArrives() {
        StatusBarFixture f;
        f.controller.start();
        f.queue.advance(1);
        f.sources.userSelects("xkb:de");
        AppSettings off = f.settingsManager.settings();
        off.showInputHUD = false;
        f.settingsManager.setSettings(off);
        f.queue.runUntilIdle();
        QCOMPARE(f.shown(), QStringList{});
    }

    void dockIconSetting_data() {
        QTest::addColumn<bool>("showDockIcon");
        QTest::addColumn<ActivationPolicy>("policy");
        QTest::newRow("with Dock icon") << true << ActivationPolicy::regular;
        QTest::newRow("tray only") << false << ActivationPolicy::accessory;
    }
    void dockIconSetting() {
        QFETCH(bool, showDockIcon);
        QFETCH(ActivationPolicy, policy);
        StatusBarFixture f(settingsWith(true, false, showDockIcon));
        QCOMPARE(f.application.policy, std::nullopt);
        f.controller.start();
        QCOMPARE(f.application.policy, policy);
    }

    void deliveriesForAGoneControllerDoNothing() {
        StatusBarFixture f;
        auto controller = std::make_unique<StatusBarController>(StatusBarController::Dependencies{
            f.settingsManager, f.inputMethods, f.capsLockMonitor, f.application, f.queue, f.hud});
        controller->start();
        f.queue.advance(1);
        f.sources.userSelects("xkb:de");
        f.capsLockState.on = true;
        f.capsLockMonitor.refresh();
        controller.reset();
        f.queue.advance(1);
        // Only the fixture's own controller, which never started, saw the events.
        QCOMPARE(f.shown(), QStringList{"caps on"});
    }
};

QTEST_GUILESS_MAIN(StatusBarControllerTest)
#include "tst_StatusBarController.moc"
