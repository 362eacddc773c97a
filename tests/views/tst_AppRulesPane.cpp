/*
 * Drives the pane that edits per-application input method rules and checks the rows shown, the
 * rules the settings manager holds and the JSON saved from them. Most tests build a Fixture, which
 * stores the rules and points the application catalog at a folder of desktop entries, then build
 * the pane from the services' context and operate it by clicks or direct calls. The chooser's
 * answer comes from the services, so a test has to set it before it adds. Rows are looked up by
 * id, and again after a change, so that no test depends on a row widget outliving an edit.
 */
#include "settings_window/AppIconView.h"
#include "settings_window/AppRulePicker.h"
#include "settings_window/AppRuleRow.h"
#include "settings_window/AppRulesPane.h"
#include "settings_window/KeyboardSettingsDetail.h"
#include "settings_window/SettingsWindowView.h"

#include "fakes/DesktopEntryFolder.h"
#include "views/PaneTestServices.h"

#include <QComboBox>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QJsonArray>
#include <QLabel>
#include <QLayout>
#include <QTest>
#include <QToolButton>

namespace {

// Turns each name into a layout whose id is the name behind "xkb:", so "Dvorak" becomes the source
// "xkb:Dvorak". The order given is kept here; any sorting happens later.
QList<InputSourceInfo> layouts(const QStringList& names) {
    QList<InputSourceInfo> sources;
    for (const QString& name : names)
        sources.append(FakeTextInputSources::layout(name, QStringLiteral("xkb:") + name));
    return sources;
}

// The last two values are the launch and activation policies, "current" and "lastUsed", so a test
// spells out only what differs from them. The fields are filled by position and must follow the
// order of the struct.
AppInputMethodRule rule(const QString& bundleId, const QString& name, const QString& path = QString()) {
    return {bundleId, name, path, QStringLiteral("current"), QStringLiteral("lastUsed")};
}

// Reads the label's text and not the rule, so a name shortened to fit comes back shortened. The
// order is that of the rows.
QStringList shownNames(AppRulesPane& pane) {
    QStringList names;
    for (AppRuleRow* row : pane.rows())
        names.append(row->findChild<QLabel*>(QStringLiteral("appName"))->text());
    return names;
}

// Keeps the stored order, which lets a test check the place of a rule as well as its presence.
QStringList storedIds(const PaneTestServices& services) {
    QStringList ids;
    for (const AppInputMethodRule& stored : services.settingsManager.settings().appInputMethodRules)
        ids.append(stored.bundleId);
    return ids;
}

// The cast is unchecked: the button must already carry an opacity effect when this is called.
double deleteButtonOpacity(AppRulesPane& pane) {
    return static_cast<QGraphicsOpacityEffect*>(pane.deleteButton().graphicsEffect())->opacity();
}

// Gives null when no row has the id. The callers use the result directly, so they pass ids that
// are in the rules at that moment.
AppRuleRow* rowFor(AppRulesPane& pane, const QString& bundleId) {
    for (AppRuleRow* row : pane.rows())
        if (row->rule().bundleId == bundleId)
            return row;
    return nullptr;
}

// Setting the index from code does not emit activated, which Qt keeps for a choice by the user, so
// it is emitted by hand. The index is set first, so that a slot reading the box finds the new
// item.
void choose(QComboBox& comboBox, int index) {
    comboBox.setCurrentIndex(index);
    Q_EMIT comboBox.activated(index);
}

// Services with the rules stored and the fixture folder as the only applications folder.
struct Fixture {
    // The catalog is given the folder and not a list of entries. Tests write their desktop files
    // after this has run and still expect to find them, so the catalog has to read the folder when
    // it is asked.
    explicit Fixture(const QStringList& inputMethods = {"ABC", "Dvorak"},
                     const QList<AppInputMethodRule>& rules = {})
        : services(layouts(inputMethods), 0) {
        services.installedApplications = XdgInstalledApplicationCatalog({applications.path()});
        AppSettings settings;
        settings.appInputMethodRules = rules;
        services.settingsManager.setSettings(settings);
    }
    // The chooser will answer with the listed entry whose id is `id`.
    void willChoose(const QString& id) {
        // The entry is looked up now, so its desktop file must be written before this call. A
        // later rename of the file does not reach the answer already taken.
        for (const InstalledApplication& listed : services.installedApplications.list())
            if (listed.id == id)
                services.chosenApplication = listed;
        // Comparing the id also catches an answer left from an earlier call. A failure here leaves
        // this helper only; the calling test is marked as failed but runs on.
        QVERIFY2(services.chosenApplication && services.chosenApplication->id == id, qPrintable(id));
    }

    // Declared before the services because members are built in this order and destroyed in
    // reverse, so the folder exists for as long as they do.
    DesktopEntryFolder applications;
    PaneTestServices services;
};

} // namespace

// The class has no members, so nothing carries over from one test to the next. A slot ending in
// _data supplies the rows for the slot of the same name, which runs once for each row.
class AppRulesPaneTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutRulesTheCardExplainsAndDeleteIsDimmed() {
        Fixture fixture;
        AppRulesPane pane(fixture.services.context());
        auto* empty = pane.rulesCard().findChild<QWidget*>(QStringLiteral("emptyRules"));
        QVERIFY(empty);
        // The placeholder keeps a minimum height, so the card does not collapse when it has no
        // rows.
        QVERIFY(empty->minimumHeight() >= 190);
        QStringList texts;
        // The labels come in the order of the child tree, so the comparison also fixes that the
        // heading precedes the hint.
        for (QLabel* label : empty->findChildren<QLabel*>())
            texts.append(label->text());
        QCOMPARE(texts, (QStringList{"还没有自定义规则",
                                     "点击下方 + 选择一个 App，然后为它配置启动和激活时的输入法。"}));
        QVERIFY(!pane.deleteButton().isEnabled());
        // The dimming is an effect separate from the enabled state, and either could change
        // without the other, so both are checked.
        QCOMPARE(deleteButtonOpacity(pane), 0.35);
        QCOMPARE(pane.addButton().toolTip(), QStringLiteral("添加应用"));
        QCOMPARE(pane.deleteButton().toolTip(), QStringLiteral("删除选中的应用规则"));
    }

    // Starts with Zed stored and adds Firefox, which has to go before it. Appending would give
    // Zed, Firefox and fail.
    void addingInsertsTheRuleInNameOrderAndSelectsIt() {
        Fixture fixture({"ABC", "Dvorak"}, {rule("org.zed.Zed", "Zed")});
        fixture.applications.application(QStringLiteral("firefox"), QStringLiteral("Firefox"));
        fixture.willChoose(QStringLiteral("firefox"));
        AppRulesPane pane(fixture.services.context());
        // The rule is expected as soon as the click returns, with no wait, so the chooser's answer
        // must arrive within the click.
        QTest::mouseClick(&pane.addButton(), Qt::LeftButton);

        QCOMPARE(storedIds(fixture.services), (QStringList{"firefox", "org.zed.Zed"}));
        const AppInputMethodRule added =
            fixture.services.settingsManager.settings().appInputMethodRules.first();
        // Name and path come from the desktop entry. The launch value is "ABC" and not the
        // "current" that rule() fills in, because a new rule prefers that input method when it is
        // listed.
        QCOMPARE(added,
                 (AppInputMethodRule{"firefox", "Firefox", fixture.applications.path() + "/firefox.desktop",
                                     "ABC", "lastUsed"}));
        // The saved JSON is read as well, since the settings in memory could be right without
        // having been written.
        const QJsonObject saved =
            fixture.services.savedSettings().value("appInputMethodRules").toArray().first().toObject();
        QCOMPARE(saved.value("bundleId").toString(), QStringLiteral("firefox"));
        QCOMPARE(saved.value("launchInputMethod").toString(), QStringLiteral("ABC"));

        QCOMPARE(pane.selectedBundleId(), QStringLiteral("firefox"));
        QCOMPARE(shownNames(pane), (QStringList{"Firefox", "Zed"}));
        // Selecting the new row must leave the other one unselected, since one id at most is
        // selected.
        QVERIFY(rowFor(pane, "firefox")->isSelected());
        QVERIFY(!rowFor(pane, "org.zed.Zed")->isSelected());
        QVERIFY(pane.deleteButton().isEnabled());
        QCOMPARE(deleteButtonOpacity(pane), 1.0);
    }

    // No answer is set for the chooser, which stands for a cancelled dialog, while the services
    // still record what was offered.
    void theChooserListsTheInstalledApplications() {
        Fixture fixture;
        fixture.applications.application(QStringLiteral("gimp"), QStringLiteral("GIMP"));
        // NoDisplay=true marks an entry that is not meant for menus, so it must be missing from
        // the offer although it is a valid application.
        fixture.applications.write(QStringLiteral("helper.desktop"),
                                   {"Type=Application", "Name=Helper", "NoDisplay=true"});
        // Written after gimp but expected before it, so the offer cannot simply follow the order
        // of writing.
        fixture.applications.application(QStringLiteral("anki"), QStringLiteral("Anki"));
        AppRulesPane pane(fixture.services.context());
        QTest::mouseClick(&pane.addButton(), Qt::LeftButton);
        QStringList offered;
        for (const InstalledApplication& application : fixture.services.offeredApplications)
            offered.append(application.id);
        QCOMPARE(offered, (QStringList{"anki", "gimp"}));
        // Cancelled: nothing changes.
        QVERIFY(fixture.services.settingsManager.settings().appInputMethodRules.isEmpty());
        QCOMPARE(pane.selectedBundleId(), std::nullopt);
    }

    // The launch value of a new rule is ABC if listed, otherwise the first input method, otherwise
    // the policy "current". With Dvorak and Colemak the sorted list starts with Colemak, so that
    // is the value although Dvorak was given first.
    void aNewRuleStartsOnABCOrTheFirstInputMethod_data() {
        QTest::addColumn<QStringList>("inputMethods");
        QTest::addColumn<QString>("launch");
        QTest::newRow("ABC listed") << QStringList{"ABC", "Dvorak"} << "ABC";
        QTest::newRow("ABC not listed")
            << QStringList{"Dvorak", "Colemak"} << "Colemak"; // the list is sorted
        QTest::newRow("no input methods") << QStringList{} << "current";
    }
    void aNewRuleStartsOnABCOrTheFirstInputMethod() {
        QFETCH(QStringList, inputMethods);
        QFETCH(QString, launch);
        Fixture fixture(inputMethods);
        fixture.applications.application(QStringLiteral("gimp"), QStringLiteral("GIMP"));
        fixture.willChoose(QStringLiteral("gimp"));
        AppRulesPane pane(fixture.services.context());
        pane.addApplication();
        // value(0) gives a default rule when the list is empty, so a failed add shows up as a
        // failed comparison and not as an access out of range.
        const AppInputMethodRule added =
            fixture.services.settingsManager.settings().appInputMethodRules.value(0);
        QCOMPARE(added.launchInputMethod, launch);
        QCOMPARE(added.activationInputMethod, QStringLiteral("lastUsed"));
    }

    // Adding an application that already has a rule refreshes its name and selects it, but must
    // not reset its choices, move it or create a second rule.
    void addingAgainKeepsTheValuesAndThePlace() {
        Fixture fixture({"ABC", "Dvorak"});
        const QString path = fixture.applications.application(QStringLiteral("gimp"), QStringLiteral("GIMP"));
        // Both values differ from what a new rule would get here, "ABC" and "lastUsed", so a reset
        // could not go unnoticed.
        AppInputMethodRule gimp{"gimp", "GIMP", path, "Dvorak", "current"};
        fixture.services.settingsManager.setSettings(
            {.appInputMethodRules = {rule("anki", "Anki"), gimp, rule("zed", "Zed")}});
        // Writes the same entry again under a new name, before willChoose, so the chosen
        // application carries the new name while the stored rule still has "GIMP".
        fixture.applications.application(QStringLiteral("gimp"),
                                         QStringLiteral("GNU Image Manipulation Program"));
        fixture.willChoose(QStringLiteral("gimp"));
        AppRulesPane pane(fixture.services.context());
        pane.addApplication();

        QCOMPARE(storedIds(fixture.services), (QStringList{"anki", "gimp", "zed"}));
        // Only the name is changed in the expected rule; comparing the whole struct proves that
        // path and both choices stayed.
        gimp.appName = QStringLiteral("GNU Image Manipulation Program");
        QCOMPARE(fixture.services.settingsManager.settings().appInputMethodRules.at(1), gimp);
        QCOMPARE(pane.rows().size(), 3);
        QCOMPARE(pane.selectedBundleId(), QStringLiteral("gimp"));
    }

    void changingARowsMenuWritesOnlyThatValue() {
        Fixture fixture({"ABC", "Dvorak"}, {rule("anki", "Anki"), rule("gimp", "GIMP"), rule("zed", "Zed")});
        AppRulesPane pane(fixture.services.context());
        // This pointer serves up to the choice. Afterwards the row is looked up again, because the
        // change may have rebuilt the rows.
        AppRuleRow* gimp = rowFor(pane, "gimp");
        QComboBox& launch = gimp->launchPicker().comboBox();
        // Two policies come first, then the input methods ABC and Dvorak, which makes four items
        // and puts Dvorak at index 3.
        QCOMPARE(launch.count(), 4);
        QCOMPARE(launch.itemText(0), QStringLiteral("使用当前输入法"));
        QCOMPARE(launch.itemText(1), QStringLiteral("上次使用的输入法"));
        QCOMPARE(launch.itemText(3), QStringLiteral("Dvorak"));
        // One choice must cause exactly one save; a second would mean that refreshing the row
        // counts as another edit.
        const int saves = fixture.services.savesDuring([&] { choose(launch, 3); });
        QCOMPARE(saves, 1);

        AppInputMethodRule expected = rule("gimp", "GIMP");
        expected.launchInputMethod = QStringLiteral("Dvorak");
        QCOMPARE(fixture.services.settingsManager.settings().appInputMethodRules.at(1), expected);
        QCOMPARE(storedIds(fixture.services), (QStringList{"anki", "gimp", "zed"}));
        QCOMPARE(rowFor(pane, "gimp")->launchPicker().comboBox().currentText(), QStringLiteral("Dvorak"));
        QCOMPARE(pane.rows().indexOf(rowFor(pane, "gimp")), 1);
    }

    // Workman is not among the input methods, so the menu must show no item. Falling back to the
    // first would claim a choice that is not the stored one.
    void aStoredValueNotListedShowsNoItem() {
        AppInputMethodRule gone = rule("gimp", "GIMP");
        gone.activationInputMethod = QStringLiteral("Workman");
        Fixture fixture({"ABC"}, {gone});
        AppRulesPane pane(fixture.services.context());
        QCOMPARE(pane.rows().first()->activationPicker().comboBox().currentIndex(), -1);
    }

    // An empty selectedAfter stands for no selection. Deleting the selected rule clears the
    // selection whichever button is used, while deleting zed from its own row leaves gimp
    // selected.
    void deleting_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<bool>("withBarButton");
        QTest::addColumn<QString>("selectedAfter");
        QTest::newRow("selected, bar button") << "gimp"
                                              << "gimp" << true << "";
        QTest::newRow("selected, row button") << "gimp"
                                              << "gimp" << false << "";
        QTest::newRow("another, row button") << "gimp"
                                             << "zed" << false << "gimp";
    }
    void deleting() {
        QFETCH(QString, selected);
        QFETCH(QString, deleted);
        QFETCH(bool, withBarButton);
        QFETCH(QString, selectedAfter);
        Fixture fixture({"ABC"}, {rule("anki", "Anki"), rule("gimp", "GIMP"), rule("zed", "Zed")});
        AppRulesPane pane(fixture.services.context());
        // The pane is sized and shown first, because the clicks need rows that have been laid out.
        pane.resize(700, 500);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        // The point (5, 5) is near the row's corner, clear of its controls, so the click reaches
        // the row itself.
        QTest::mouseClick(rowFor(pane, selected), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(pane.selectedBundleId(), selected);

        int saves = fixture.services.savesDuring([&] {
            // The bar button deletes the selected rule and the row button its own, so the first
            // works only after the selection above.
            QTest::mouseClick(withBarButton ? &pane.deleteButton() : &rowFor(pane, deleted)->deleteButton(),
                              Qt::LeftButton);
        });
        QCOMPARE(saves, 1);
        QVERIFY(!storedIds(fixture.services).contains(deleted));
        QCOMPARE(pane.rows().size(), 2);
        // Turns a missing selection into an empty string, to match the way the data rows write it.
        QCOMPARE(pane.selectedBundleId().value_or(QString()), selectedAfter);
        QCOMPARE(pane.deleteButton().isEnabled(), !selectedAfter.isEmpty());
        QCOMPARE(deleteButtonOpacity(pane), selectedAfter.isEmpty() ? 0.35 : 1.0);
    }

    void clickingARowOutsideItsControlsSelectsIt() {
        Fixture fixture({"ABC"}, {rule("anki", "Anki"), rule("gimp", "GIMP")});
        AppRulesPane pane(fixture.services.context());
        pane.resize(700, 500);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        AppRuleRow* gimp = rowFor(pane, "gimp");
        // On the name: the label passes the click to the row.
        auto* name = gimp->findChild<QLabel*>(QStringLiteral("appName"));
        QTest::mouseClick(name, Qt::LeftButton);
        QCOMPARE(pane.selectedBundleId(), QStringLiteral("gimp"));
        QVERIFY(gimp->isSelected());
        // A click on the other row's menu does not select that row.
        QTest::mousePress(&rowFor(pane, "anki")->launchPicker().comboBox(), Qt::LeftButton);
        // The press may have opened the menu as a popup. Escape closes it, so that it does not
        // swallow the next click; without a popup the key goes to the pane.
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : &pane,
                        Qt::Key_Escape);
        QCOMPARE(pane.selectedBundleId(), QStringLiteral("gimp"));
        // The icon, like the name, has to let the click through to its row.
        QTest::mouseClick(rowFor(pane, "anki")->findChild<AppIconView*>(), Qt::LeftButton);
        QCOMPARE(pane.selectedBundleId(), QStringLiteral("anki"));
        QVERIFY(!gimp->isSelected());
    }

    // When space is short the name is cut, and the menus and the delete button keep their place
    // inside the row.
    void aLongNameGivesWayInANarrowPane() {
        const QString longName = QStringLiteral("An Application With A Name Far Too Long For Its Row");
        Fixture fixture({"ABC"}, {rule("long", longName)});
        AppRulesPane pane(fixture.services.context());
        // Gives 900 - 240 - 84 = 576 pixels of width.
        pane.resize(900 - 240 - 2 * 42, 400); // the detail area of the smallest settings window
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        AppRuleRow* row = pane.rows().first();
        const QString shown = row->findChild<QLabel*>(QStringLiteral("appName"))->text();
        // 0x2026 is the ellipsis. Without that last character the text must be a plain beginning
        // of the full name, so the cut is at the end and not in the middle.
        QVERIFY(shown.endsWith(QChar(0x2026)));
        QVERIFY(longName.startsWith(shown.chopped(1)));
        // Positions are mapped into the row's coordinates first, since a control may sit inside a
        // nested widget. The whole rectangle has to fit, not just its corner.
        const QRect deleteButton(row->deleteButton().mapTo(row, QPoint()), row->deleteButton().size());
        QVERIFY(row->rect().contains(deleteButton));
        QVERIFY(row->rect().contains(
            QRect(row->launchPicker().mapTo(row, QPoint()), row->launchPicker().size())));
    }

    void threeRulesShowTwoDividers() {
        Fixture fixture({"ABC"}, {rule("anki", "Anki"), rule("gimp", "GIMP"), rule("zed", "Zed")});
        AppRulesPane pane(fixture.services.context());
        const QList<QFrame*> dividers = pane.rulesCard().findChildren<QFrame*>(QStringLiteral("ruleDivider"));
        // Dividers number one less than the rules, and the placeholder is gone once a rule exists.
        QCOMPARE(dividers.size(), 2);
        QVERIFY(!pane.rulesCard().findChild<QWidget*>(QStringLiteral("emptyRules")));
        // Each divider lies between two rows, none after the last.
        auto* layout = pane.rulesCard().layout();
        // Three rows and two dividers alternate, so the rows hold indexes 0, 2 and 4 and the last
        // item is a row.
        QCOMPARE(layout->count(), 5);
        QVERIFY(qobject_cast<AppRuleRow*>(layout->itemAt(4)->widget()));
    }

    // Uses the whole window, because leaving a section and coming back builds a new pane, and that
    // is when names are read again from the desktop entries.
    void aRenamedEntryShowsItsNewNameWhenThePaneReappears() {
        Fixture fixture;
        const QString gimpPath =
            fixture.applications.application(QStringLiteral("gimp"), QStringLiteral("GIMP"));
        const QString annaPath =
            fixture.applications.application(QStringLiteral("anna"), QStringLiteral("Anna"));
        // The rules need the paths of the entries, so the files are written first. The path of
        // "gone" leads to no file.
        fixture.services.settingsManager.setSettings(
            {.appInputMethodRules = {rule("anna", "Anna", annaPath), rule("gimp", "GIMP", gimpPath),
                                     rule("gone", "Gone", fixture.applications.path() + "/gone.desktop")}});
        SettingsWindowView view(QStringLiteral("apps"), fixture.services.context());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* pane = qobject_cast<AppRulesPane*>(view.detail().pane());
        QCOMPARE(shownNames(*pane), (QStringList{"Anna", "GIMP", "Gone"}));

        fixture.applications.application(QStringLiteral("gimp"), QStringLiteral("Zebra Paint"));
        // Going to another section first is what replaces the pane. The old pointer must not be
        // used from here on, so it is fetched again below.
        view.setSelection(QStringLiteral("general"));
        view.setSelection(QStringLiteral("apps"));
        QCoreApplication::processEvents(); // the new pane is shown on the next turn
        pane = qobject_cast<AppRulesPane*>(view.detail().pane());
        // Renamed in place, not re-sorted; an entry that is gone keeps its name.
        QCOMPARE(shownNames(*pane), (QStringList{"Anna", "Zebra Paint", "Gone"}));
        // The new name is also written to the saved settings, still at index 1, and not just
        // shown.
        QCOMPARE(fixture.services.savedSettings()
                     .value("appInputMethodRules")
                     .toArray()
                     .at(1)
                     .toObject()
                     .value("appName"),
                 QJsonValue("Zebra Paint"));
    }

    void rowsShowTheEntrysIcon() {
        Fixture fixture;
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(Qt::red);
        const QString png = fixture.applications.path() + QStringLiteral("/red.png");
        QVERIFY(red.save(png));
        // Icon holds an absolute path to the image, so the result does not depend on the icon
        // theme installed.
        const QString path = fixture.applications.write(QStringLiteral("red.desktop"),
                                                        {"Type=Application", "Name=Red", "Icon=" + png});
        // The second rule has no path, so there is no entry to take an icon from.
        fixture.services.settingsManager.setSettings(
            {.appInputMethodRules = {rule("red", "Red", path), rule("x", "X")}});
        AppRulesPane pane(fixture.services.context());
        const QImage withIcon = pane.rows().at(0)->findChild<AppIconView*>()->icon().pixmap(16).toImage();
        // Samples the middle of the 16 by 16 image, away from edges that scaling could blur.
        QCOMPARE(withIcon.pixelColor(8, 8), QColor(Qt::red));
        QVERIFY(!pane.rows().at(1)->findChild<AppIconView*>()->icon().isNull()); // the generic one
    }

    void iconFromAFileOrTheGenericOne() {
        DesktopEntryFolder folder;
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(Qt::red);
        const QString png = folder.path() + QStringLiteral("/red.png");
        QVERIFY(red.save(png));
        const QImage fromFile = AppIconView::iconNamed(png).pixmap(16).toImage();
        QCOMPARE(fromFile.pixelColor(8, 8), QColor(Qt::red));

        const QImage generic = AppIconView::iconNamed(QString()).pixmap(32).toImage();
        QVERIFY(!generic.isNull());
        // A missing file and an unknown theme name must both give the very image that an empty
        // name gives, so the pictures are compared and not just tested for being null.
        QCOMPARE(AppIconView::iconNamed(folder.path() + QStringLiteral("/gone.png")).pixmap(32).toImage(),
                 generic);
        QCOMPARE(AppIconView::iconNamed(QStringLiteral("no-such-icon-anywhere")).pixmap(32).toImage(),
                 generic);
    }
};

// Supplies main with an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(AppRulesPaneTest)
#include "tst_AppRulesPane.moc"
