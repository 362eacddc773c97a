/*
 * Builds the settings panes, the other windows and both menus under a chosen locale, flattens what
 * they show into string lists, and checks those lists for language and wording. The tests call
 * useLanguage() first and everything() after it, because the texts are read from widgets and menus
 * built while that translator is in force. everything() labels each list with a place such as
 * "settings general" or "tray menu", and the wording test picks its list by that label. cleanup()
 * takes the translators off the application again, so one row's language does not reach the next.
 */
#include "settings_window/ApplicationChooserDialog.h"
#include "settings_window/KeyboardSettingsSection.h"
#include "settings_window/SettingsWindowView.h"
#include "shell/AppDelegate.h"
#include "shell/MainMenu.h"
#include "shell/MenuModel.h"
#include "shell/StatusBarController.h"
#include "windows/AboutView.h"
#include "windows/HelpView.h"
#include "windows/Translations.h"

#include "fakes/FakeApplication.h"
#include "fakes/FakeHUDPresenter.h"
#include "views/PaneTestServices.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

namespace {

// What the user reads in `root`: texts, items, placeholders, tool tips, accessible names, titles.
QStringList shownTexts(QWidget& root) {
    QStringList texts{root.windowTitle()};
    // findChildren() descends through all levels but leaves out `root` itself, so it is appended
    // to have its own tool tip and accessible name read too.
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    widgets.append(&root);
    for (QWidget* widget : widgets) {
        texts << widget->toolTip() << widget->accessibleName();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        // A line edit gives its placeholder only; what is typed in it is content, not wording.
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            texts << field->placeholderText();
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            for (int index = 0; index < box->count(); ++index)
                texts << box->itemText(index);
        }
    }
    // Unset tool tips and names arrive as empty strings. A null QString equals an empty one, so
    // this single call drops both kinds.
    texts.removeAll(QString());
    return texts;
}

// Walks the menu depth first: its own title, then each item's title followed by that item's
// submenu. A title with no entry in `translations` stands for itself, so an empty hash lists the
// titles as they are.
void appendTitles(const MenuModel& menu, QStringList& texts, const QHash<QString, QString>& translations) {
    texts << translations.value(menu.title(), menu.title());
    for (const MenuModel::Item& item : menu.items()) {
        texts << translations.value(item.title, item.title);
        if (item.submenu)
            appendTitles(*item.submenu, texts, translations);
    }
}

// Matches one ideograph, simplified or traditional. Punctuation alone does not count as Chinese.
const QRegularExpression chinese(QStringLiteral("\\p{Han}"));

} // namespace

// Under an English locale every window and menu reads English; under a Chinese one, Chinese that
// speaks of a Linux desktop.
class TranslatedWindowsTest : public QObject {
    Q_OBJECT
    // Pinyin in use: its name is one Tavrin makes up, so it is translated too.
    PaneTestServices services{
        {FakeTextInputSources::layout(QStringLiteral("ABC"), QStringLiteral("xkb:us")),
         FakeTextInputSources::inputMode(QStringLiteral("拼音"), QStringLiteral("pinyin"))},
        1};
    // These members live as long as the test object, so all rows share them; nothing here resets
    // them between rows.
    FakeApplication application;
    FakeHUDPresenter hud;

    // Every window's and menu's texts, each under the name of where it is shown.
    QList<std::pair<QString, QStringList>> everything() {
        QList<std::pair<QString, QStringList>> shown;
        for (const KeyboardSettingsSection& section : keyboardSettingsSections()) {
            // The view lasts for one pass of the loop. The section's id both picks the pane and
            // forms the label, so "general" is listed as "settings general".
            SettingsWindowView view(section.id, services.context());
            shown.append({QStringLiteral("settings ") + section.id, shownTexts(view)});
        }
        HelpView help;
        shown.append({QStringLiteral("help"), shownTexts(help)});
        AboutView about;
        shown.append({QStringLiteral("about"), shownTexts(about)});
        // With no applications to list, the texts collected are the dialog's own and not
        // application names.
        ApplicationChooserDialog chooser(QList<InstalledApplication>{});
        shown.append({QStringLiteral("application chooser"), shownTexts(chooser)});

        StatusBarController controller({services.settingsManager, services.inputMethodManager,
                                        services.capsLockMonitor, application, services.queue, hud});
        // Comes before statusMenu() is read, so the titles are those the menu holds once it has
        // been told it is about to open.
        controller.menuWillOpen();
        QStringList tray;
        appendTitles(controller.statusMenu(), tray, {});
        shown.append({QStringLiteral("tray menu"), tray});
        // Main menu titles are looked up in AppDelegate's pairs, and a title without a pair is
        // kept. The pairs are fetched on each call because the locale may have changed since the
        // last one.
        QHash<QString, QString> standardTitles;
        for (const auto& [english, translated] : AppDelegate::mainMenuTitleTranslations())
            standardTitles.insert(english, translated);
        QStringList mainMenu;
        // The command handler is empty because the titles are only read and no item is triggered.
        appendTitles(*makeMainMenu(controller, [](StandardCommand) {}), mainMenu, standardTitles);
        shown.append({QStringLiteral("main menu"), mainMenu});
        return shown;
    }

    // The default locale has to be set first: installTranslations() is given the application
    // alone, so the language can reach it only through the default.
    void useLanguage(const QLocale& locale) {
        QLocale::setDefault(locale);
        QVERIFY(installTranslations(*QCoreApplication::instance()));
    }

private Q_SLOTS:
    // QtTest runs this after each data row as well as after each plain test. It finds translators
    // as children of the application, so one with another parent would stay installed.
    void cleanup() {
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    // The source texts are largely Chinese, so one that the English table misses would come
    // through in Han characters and fail here, with its place and wording in the message.
    void englishEverywhere() {
        useLanguage(QLocale(QLocale::English, QLocale::UnitedStates));
        for (const auto& [where, texts] : everything()) {
            for (const QString& text : texts)
                QVERIFY2(!text.contains(chinese), qPrintable(where + QStringLiteral(": ") + text));
        }
    }

    // `where` must equal a label made by everything() to the letter, since a row is compared only
    // with the list of that name.
    void englishWording_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("text");
        QTest::newRow("taskbar") << "settings general"
                                 << "Show in taskbar";
        QTest::newRow("login") << "settings general"
                               << "Start at login";
        // The input source is supplied as "拼音", so this row shows that the name is translated on
        // its way to the pane.
        QTest::newRow("status pane names the input method in English") << "settings status"
                                                                       << "Pinyin";
        QTest::newRow("tray status line") << "tray menu"
                                          << "Input method: Pinyin";
        QTest::newRow("tray quit") << "tray menu"
                                   << "Quit";
        QTest::newRow("main menu about") << "main menu"
                                         << "About";
        QTest::newRow("help shortcut")
            << "help"
            << "Choose Settings in the tray menu, or press Ctrl+comma, to open the "
               "settings window.";
        QTest::newRow("about description mentions Linux")
            << "settings about"
            << "A lightweight keyboard status utility for Linux. It shows an instant HUD when you switch "
               "input "
               "methods or Caps Lock changes, and remembers and restores the input method of each app.";
        QTest::newRow("chooser") << "application chooser"
                                 << "Choose Application";
    }
    void englishWording() {
        QFETCH(QString, where);
        QFETCH(QString, text);
        useLanguage(QLocale(QLocale::English, QLocale::UnitedStates));
        // contains() on a string list compares whole entries, so "Quit" is not met by "Quit
        // Tavrin". A failure prints the full list for that place.
        for (const auto& [shownWhere, texts] : everything()) {
            if (shownWhere == where)
                QVERIFY2(texts.contains(text), qPrintable(texts.join(QStringLiteral(" | "))));
        }
    }

    void chineseSpeaksOfLinux_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("simplified") << QLocale(QLocale::Chinese, QLocale::China);
        QTest::newRow("traditional") << QLocale(QLocale::Chinese, QLocale::TraditionalHanScript,
                                                QLocale::Taiwan);
    }
    void chineseSpeaksOfLinux() {
        QFETCH(QLocale, locale);
        useLanguage(locale);
        // Simplified and traditional words are checked under both locales, so a term from one
        // script that strays into the other table is caught as well.
        const QStringList macWords{QStringLiteral("macOS"),  QStringLiteral("Command"),
                                   QStringLiteral("Dock"),   QStringLiteral("菜单栏"),
                                   QStringLiteral("程序坞"), QStringLiteral("選單列"),
                                   QStringLiteral("程式塢")};
        for (const auto& [where, texts] : everything()) {
            // One ideograph in the joined texts is enough, because single entries such as "Tavrin"
            // or "ABC" may rightly stay in Latin letters.
            QVERIFY2(texts.join(QString()).contains(chinese), qPrintable(where));
            for (const QString& text : texts) {
                // Here contains() works on a single text, so a word is found anywhere inside it,
                // with case respected.
                for (const QString& word : macWords)
                    QVERIFY2(!text.contains(word), qPrintable(where + QStringLiteral(": ") + text));
            }
        }
    }
};

// The windows need a QApplication, which this macro creates. The .moc include below is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TranslatedWindowsTest)
#include "tst_TranslatedWindows.moc"
