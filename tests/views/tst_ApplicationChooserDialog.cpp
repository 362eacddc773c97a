/*
 * Checks the dialog that picks one application from a given list. Each test builds it from the
 * same three entries, then types into the search field or activates an item and reads back the
 * visible names, the state of the add button and the chosen application. The button and the choice
 * have to agree: both are absent until an item is current.
 */
#include "settings_window/ApplicationChooserDialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {
// No entry needs to exist on disk, since the dialog is handed the list. Calculator has "gnome" in
// its id but not in its name, which lets a search tell the two apart.
const QList<InstalledApplication> applications{
    {"org.gnome.Calculator", "Calculator", "accessories-calculator", "/apps/org.gnome.Calculator.desktop"},
    {"firefox", "Firefox", "firefox", "/apps/firefox.desktop"},
    {"gimp", "GNU Image Manipulation Program", "gimp", "/apps/gimp.desktop"}};

// Skips hidden items, because a search hides rows and leaves them in the list.
QStringList shownNames(ApplicationChooserDialog& dialog) {
    QStringList names;
    for (int row = 0; row < dialog.list().count(); ++row)
        if (!dialog.list().item(row)->isHidden())
            names.append(dialog.list().item(row)->text());
    return names;
}

// The button is found by its label, and the result is null if no button carries it.
QPushButton* addButton(ApplicationChooserDialog& dialog) {
    for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons())
        if (button->text() == QStringLiteral("添加"))
            return qobject_cast<QPushButton*>(button);
    return nullptr;
}
} // namespace

class ApplicationChooserDialogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listsEveryApplicationWithItsIcon() {
        ApplicationChooserDialog dialog(applications);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("选择应用"));
        QCOMPARE(shownNames(dialog),
                 (QStringList{"Calculator", "Firefox", "GNU Image Manipulation Program"}));
        QVERIFY(!dialog.list().item(0)->icon().isNull());
        QVERIFY(!addButton(dialog)->isEnabled()); // nothing chosen yet
        QCOMPARE(dialog.chosenApplication(), std::nullopt);
    }

    // "image" matches a name despite its capital I, and "gnome" finds Calculator through its id
    // alone.
    void searchingNarrowsTheListByNameOrId_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("part of a name, any case") << "image" << QStringList{"GNU Image Manipulation Program"};
        QTest::newRow("part of an id") << "gnome" << QStringList{"Calculator"};
        QTest::newRow("no match") << "vim" << QStringList{};
    }
    void searchingNarrowsTheListByNameOrId() {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        ApplicationChooserDialog dialog(applications);
        // Keys are sent one by one, so the filter runs on each partial text, and the choice must
        // be right after the last.
        QTest::keyClicks(&dialog.searchField(), text);
        QCOMPARE(shownNames(dialog), shown);
        // The first match is ready to be added with Return.
        QCOMPARE(addButton(dialog)->isEnabled(), !shown.isEmpty());
        QCOMPARE(dialog.chosenApplication().has_value(), !shown.isEmpty());
        if (!shown.isEmpty())
            QCOMPARE(dialog.chosenApplication()->name, shown.first());
    }

    void activatingAnItemAcceptsIt() {
        ApplicationChooserDialog dialog(applications);
        // The row is made current before the signal, as a real activation would do, and index 1 is
        // Firefox. No event loop runs, so the result must be set within the signal.
        dialog.list().setCurrentRow(1);
        Q_EMIT dialog.list().itemActivated(dialog.list().item(1));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosenApplication(), applications.at(1));
    }
};

QTEST_MAIN(ApplicationChooserDialogTest)
#include "tst_ApplicationChooserDialog.moc"
