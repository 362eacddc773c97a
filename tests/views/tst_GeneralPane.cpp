/*
 * Checks the general settings pane, with its three switches and two input method menus, against
 * fake services. A test prepares the stored settings, the input sources or the login item, builds
 * the pane from the services' context, then clicks a switch or chooses an item. It compares what
 * the control shows with the settings in memory, the number of saves and the JSON written. The
 * login item gets extra care, because its real state can differ from the stored setting and then
 * wins.
 */
#include "settings_window/KeyboardGeneralPane.h"
#include "settings_window/PickerRow.h"
#include "settings_window/SettingsToggleRow.h"
#include "settings_window/ToggleSwitch.h"

#include "views/PaneTestServices.h"

#include <QComboBox>
#include <QTest>

namespace {

// Gives two keyboard layouts, ABC and Dvorak, each with an id that differs from its name. The
// menus show and store the name.
QList<InputSourceInfo> abcAndPinyin() {
    return {FakeTextInputSources::layout(QStringLiteral("ABC"), QStringLiteral("xkb:us")),
            FakeTextInputSources::layout(QStringLiteral("Dvorak"), QStringLiteral("xkb:us(dvorak)"))};
}

// Chooses the item with `text` the way a click in the open menu does.
void choose(QComboBox& comboBox, const QString& text) {
    const int index = comboBox.findText(text);
    // On a text that is not in the menu this leaves the helper before anything is chosen, and the
    // test is marked as failed.
    QVERIFY2(index >= 0, qPrintable(text));
    comboBox.setCurrentIndex(index);
    Q_EMIT comboBox.activated(index);
}

// Returns the labels in menu order, so that a comparison covers order and number as well.
QStringList itemTexts(QComboBox& comboBox) {
    QStringList texts;
    for (int i = 0; i < comboBox.count(); ++i)
        texts.append(comboBox.itemText(i));
    return texts;
}

// Names the switches in the data rows, where no pane exists yet; row() finds the widget once there
// is one.
enum class Switch { launchAtLogin, showSettingsOnLaunch, showDockIcon };

SettingsToggleRow& row(KeyboardGeneralPane& pane, Switch which) {
    switch (which) {
    case Switch::launchAtLogin:
        return pane.launchAtLoginRow();
    case Switch::showSettingsOnLaunch:
        return pane.showSettingsOnLaunchRow();
    case Switch::showDockIcon:
        return pane.showDockIconRow();
    }
    // Each enumerator returns above, so this line is not reached. A new one needs its own case,
    // because running into this is undefined behaviour.
    Q_UNREACHABLE();
}

} // namespace
// Lets the enum be a test data column. The macro specialises a template of Qt, so it has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Switch)

class GeneralPaneTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void switchesStoreTheirSettingAndRunTheirAction_data() {
        QTest::addColumn<Switch>("which");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("saves");
        QTest::addColumn<QList<bool>>("dockIconRequests");
        // The taskbar switch leaves saving to setShowDockIcon, which stores the setting itself.
        QTest::newRow("登录时启动") << Switch::launchAtLogin << "launchAtLogin" << 1 << QList<bool>{};
        QTest::newRow("启动后显示设置窗口")
            << Switch::showSettingsOnLaunch << "showSettingsOnLaunch" << 1 << QList<bool>{};
        // No save is expected from the pane itself here, just one request to show the icon, with
        // the value true.
        QTest::newRow("显示程序坞图标") << Switch::showDockIcon << "showDockIcon" << 0 << QList<bool>{true};
    }
    void switchesStoreTheirSettingAndRunTheirAction() {
        QFETCH(Switch, which);
        QFETCH(QString, key);
        QFETCH(int, saves);
        QFETCH(QList<bool>, dockIconRequests);
        PaneTestServices services;
        KeyboardGeneralPane pane(services.context());
        // All three switches start off under the default settings, so the first click turns the
        // switch on.
        QVERIFY(!row(pane, which).toggle().isChecked());

        QCOMPARE(services.savesDuring([&] { QTest::mouseClick(&row(pane, which).toggle(), Qt::LeftButton); }),
                 saves);
        QVERIFY(row(pane, which).toggle().isChecked());
        QCOMPARE(services.dockIconRequests, dockIconRequests);
        // The login item may change for its own switch and for no other.
        QCOMPARE(services.loginItem.enabled, which == Switch::launchAtLogin);
        // The taskbar row stops here, since its setting is not written by the pane. The others are
        // switched off and on again, so both values are seen in the JSON.
        if (saves > 0) {
            // Off again, this time saved for real.
            QTest::mouseClick(&row(pane, which).toggle(), Qt::LeftButton);
            QCOMPARE(services.savedSettings().value(key), QJsonValue(false));
            QTest::mouseClick(&row(pane, which).toggle(), Qt::LeftButton);
            QCOMPARE(services.savedSettings().value(key), QJsonValue(true));
        }
    }

    void refusedLaunchAtLoginLeavesTheSwitchOff() {
        PaneTestServices services;
        services.loginItem.refuse = true;
        KeyboardGeneralPane pane(services.context());
        // The capture must exist before the click, or the message would be printed unseen.
        StdoutCapture output;
        QTest::mouseClick(&pane.launchAtLoginRow().toggle(), Qt::LeftButton);
        QVERIFY(output.text().contains("Failed to update launch at login: Operation not permitted\n"));
        QVERIFY(!pane.launchAtLoginRow().toggle().isChecked());
        QCOMPARE(services.settingsManager.settings().launchAtLogin, false);
        // The setting follows what really happened and not what was clicked: after the refusal it
        // is saved as false.
        QCOMPARE(services.savedSettings().value("launchAtLogin"), QJsonValue(false));
        // The one call is the refused attempt. Moving the switch back must not run its action
        // again, or an unregister call would follow.
        QCOMPARE(services.loginItem.registerCalls, 1); // the correction back to off changes nothing
        QCOMPARE(services.loginItem.unregisterCalls, 0);
    }

    void showingThePaneAdoptsTheRealLoginItemState() {
        PaneTestServices services;
        AppSettings settings;
        settings.launchAtLogin = true;
        services.settingsManager.setSettings(settings);
        // Setting and reality now disagree: stored as on, but not registered.
        services.loginItem.enabled = false; // removed in the desktop's own settings
        KeyboardGeneralPane pane(services.context());
        // Building the pane shows the stored value; the real state is taken over when the pane is
        // shown.
        QVERIFY(pane.launchAtLoginRow().toggle().isChecked());
        pane.show();
        QVERIFY(!pane.launchAtLoginRow().toggle().isChecked());
        QCOMPARE(services.savedSettings().value("launchAtLogin"), QJsonValue(false));
        // Adopting the state corrects the setting only. The item is already gone, so nothing may
        // be unregistered.
        QCOMPARE(services.loginItem.unregisterCalls, 0);
    }

    void menusListThePoliciesThenTheInputMethods_data() {
        QTest::addColumn<QList<InputSourceInfo>>("sources");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("two input methods")
            << abcAndPinyin() << QStringList{"使用当前输入法", "上次使用的输入法", "ABC", "Dvorak"};
        // Without input methods the two policies remain, so a menu is not empty.
        QTest::newRow("none") << QList<InputSourceInfo>{}
                              << QStringList{"使用当前输入法", "上次使用的输入法"};
    }
    void menusListThePoliciesThenTheInputMethods() {
        QFETCH(QList<InputSourceInfo>, sources);
        QFETCH(QStringList, items);
        PaneTestServices services(sources);
        KeyboardGeneralPane pane(services.context());
        QCOMPARE(itemTexts(pane.startupPicker().comboBox()), items);
        QCOMPARE(itemTexts(pane.activationPicker().comboBox()), items);
        // The stored defaults: current at launch, last used on activation.
        QCOMPARE(pane.startupPicker().comboBox().currentData().toString(), QStringLiteral("current"));
        QCOMPARE(pane.activationPicker().comboBox().currentData().toString(), QStringLiteral("lastUsed"));
    }

    // A policy is stored as a fixed word, such as "lastUsed", and an input method under its own
    // name. Each row picks a value that differs from the default of its menu.
    void choosingAnItemWritesItsValueAndSavesOnce_data() {
        QTest::addColumn<bool>("isStartup");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("value");
        QTest::newRow("launch: last used") << true << "上次使用的输入法"
                                           << "lastUsed";
        QTest::newRow("launch: an input method") << true << "ABC"
                                                 << "ABC";
        QTest::newRow("activation: current") << false << "使用当前输入法"
                                             << "current";
        QTest::newRow("activation: an input method") << false << "Dvorak"
                                                     << "Dvorak";
    }
    void choosingAnItemWritesItsValueAndSavesOnce() {
        QFETCH(bool, isStartup);
        QFETCH(QString, item);
        QFETCH(QString, value);
        PaneTestServices services(abcAndPinyin(), 0);
        KeyboardGeneralPane pane(services.context());
        PickerRow& picker = isStartup ? pane.startupPicker() : pane.activationPicker();
        const QString key =
            isStartup ? QStringLiteral("startupInputMethod") : QStringLiteral("activationInputMethod");
        const QString otherKey =
            isStartup ? QStringLiteral("activationInputMethod") : QStringLiteral("startupInputMethod");
        // The default of the menu that is not touched: activation stays at "lastUsed" when the
        // launch menu is used, and launch at "current" in the other case.
        const QString otherValue = isStartup ? QStringLiteral("lastUsed") : QStringLiteral("current");

        QCOMPARE(services.savesDuring([&] { choose(picker.comboBox(), item); }), 1);
        const AppSettings& settings = services.settingsManager.settings();
        QCOMPARE(isStartup ? settings.startupInputMethod : settings.activationInputMethod, value);

        // Goes to another item and back, so that both choices are real changes. For "ABC" the way
        // is Dvorak, then ABC; for any other item it is ABC, then the item.
        choose(picker.comboBox(),
               QStringLiteral("ABC") == item ? QStringLiteral("Dvorak") : QStringLiteral("ABC"));
        choose(picker.comboBox(), item);
        QCOMPARE(services.savedSettings().value(key).toString(), value);
        // The other key must keep its default, which shows that the menus are not wired to each
        // other's setting.
        QCOMPARE(services.savedSettings().value(otherKey).toString(), otherValue);
    }

    // An input method can disappear while it is still the stored choice. The menu then shows
    // nothing, and the setting is kept for its return.
    void aStoredInputMethodNoLongerListedShowsNoItemAndStays() {
        PaneTestServices services(abcAndPinyin(), 0);
        AppSettings settings;
        settings.startupInputMethod = QStringLiteral("Workman");
        services.settingsManager.setSettings(settings);
        int saves = 0;
        // The pane is built and shown inside the counted call, so a save made while the menus are
        // filled would be noticed.
        saves = services.savesDuring([&] {
            KeyboardGeneralPane pane(services.context());
            pane.show();
            QCOMPARE(pane.startupPicker().comboBox().currentIndex(), -1);
            QCOMPARE(pane.startupPicker().comboBox().currentText(), QString());
        });
        QCOMPARE(saves, 0);
        QCOMPARE(services.settingsManager.settings().startupInputMethod, QStringLiteral("Workman"));
    }

    void menusFollowANewlyInstalledInputMethod() {
        PaneTestServices services(abcAndPinyin(), 0);
        KeyboardGeneralPane pane(services.context());
        choose(pane.activationPicker().comboBox(), QStringLiteral("Dvorak"));
        // Appending changes just the fake's list and tells nobody. The selection on the next line
        // is what makes the pane look again.
        services.textInputSources->sources.append(
            FakeTextInputSources::inputMode(QStringLiteral("Colemak"), QStringLiteral("wubi")));
        services.textInputSources->userSelects(QStringLiteral("wubi"));
        QVERIFY(itemTexts(pane.activationPicker().comboBox()).contains(QStringLiteral("Colemak")));
        // Compared by text and not by index, because the new entry may have moved Dvorak within
        // the menu.
        QCOMPARE(pane.activationPicker().comboBox().currentText(),
                 QStringLiteral("Dvorak")); // the choice stays
    }
};

QTEST_MAIN(GeneralPaneTest)
#include "tst_GeneralPane.moc"
