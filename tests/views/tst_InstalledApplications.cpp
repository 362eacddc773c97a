/*
 * Checks how desktop entries become the list of applications a user can pick from. Each test
 * writes real files into temporary folders and reads them back, either one entry through read() or
 * whole folders through list(). Names depend on the default locale, which is shared by the whole
 * process, so it is set before reading and put back after every test.
 */
#include "settings_window/InstalledApplications.h"

#include "DesktopEntryFolder.h"

#include <QLocale>
#include <QTest>

namespace {
// Keeps the order of the list, which the sorting test relies on.
QStringList names(const QList<InstalledApplication>& applications) {
    QStringList list;
    for (const InstalledApplication& application : applications)
        list.append(application.name);
    return list;
}
} // namespace

class InstalledApplicationsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest calls this after every test function and every data row, so a locale set by one row
    // cannot affect the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void nameInTheUsersLanguageFirst_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("name");
        // zh_CN has an entry of its own. zh_TW has none and falls back to plain zh, and fr_FR
        // matches neither a country nor a language, so it gets the unmarked Name.
        const QStringList all{"Name=Text Editor", "Name[zh_CN]=文本编辑器", "Name[zh]=文本編輯", "Name[de]=Texteditor"};
        QTest::newRow("language and country") << "zh_CN" << all << "文本编辑器";
        QTest::newRow("language only") << "zh_TW" << all << "文本編輯";
        QTest::newRow("other language") << "fr_FR" << all << "Text Editor";
        QTest::newRow("no Name: the file's name") << "zh_CN" << QStringList{"Exec=false"} << "org.example.Editor";
        QTest::newRow("empty Name") << "C" << QStringList{"Name="} << "org.example.Editor";
        // The doubled backslashes put \t and \s into the file as two characters each. Reading
        // turns them into a tab and a space.
        QTest::newRow("escapes") << "C" << QStringList{"Name=Tab\\tand\\sspace"} << "Tab\tand space";
    }
    void nameInTheUsersLanguageFirst() {
        QFETCH(QString, locale);
        QFETCH(QStringList, lines);
        QFETCH(QString, name);
        QLocale::setDefault(QLocale(locale));
        DesktopEntryFolder folder;
        const QString path = folder.write(QStringLiteral("org.example.Editor.desktop"), lines);
        const auto entry = InstalledApplications::read(path, QStringLiteral("org.example.Editor"));
        QVERIFY(entry);
        QCOMPARE(entry->name, name);
        QCOMPARE(entry->path, path);
    }

    void unreadableEntriesGiveNothing() {
        DesktopEntryFolder folder;
        QVERIFY(!InstalledApplications::read(folder.path() + QStringLiteral("/missing.desktop"), QString()));
        const QString noGroup = folder.path() + QStringLiteral("/plain.desktop");
        // Written by hand to get a file that opens and has a Name but no group header above it.
        QFile file(noGroup);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Name=Plain\n");
        // Closing flushes the buffered text, so the reader sees the line and not an empty file.
        file.close();
        QVERIFY(!InstalledApplications::read(noGroup, QString()));
    }

    void listSkipsHiddenEntriesAndSortsByName() {
        DesktopEntryFolder user;
        DesktopEntryFolder system;
        user.application(QStringLiteral("firefox"), QStringLiteral("Firefox (mine)"));
        user.write(QStringLiteral("gimp.desktop"), {"Type=Application", "Name=GIMP", "Hidden=true"}); // deletes the system one
        system.application(QStringLiteral("firefox"), QStringLiteral("Firefox"));
        system.application(QStringLiteral("gimp"), QStringLiteral("GIMP"));
        system.write(QStringLiteral("helper.desktop"), {"Type=Application", "Name=Helper", "NoDisplay=true"});
        system.write(QStringLiteral("site.desktop"), {"Name=Site", "Type=Link", "URL=https://example.org"});
        system.application(QStringLiteral("kde4/kate"), QStringLiteral("kate"));
        system.application(QStringLiteral("zed"), QStringLiteral("Zed"));
        system.application(QStringLiteral("btop"), QStringLiteral("btop"));

        // Earlier folders win: the user's firefox replaces the system's, and the user's hidden
        // gimp removes the system's too. The NoDisplay entry and the link are dropped, which
        // leaves four of the names written.
        const QList<InstalledApplication> listed = InstalledApplications::list({user.path(), system.path()});
        // Sorting ignores case. By character code the capitals would come first, giving Firefox,
        // Zed, btop, kate.
        QCOMPARE(names(listed), (QStringList{"btop", "Firefox (mine)", "kate", "Zed"}));
        // An entry in a subfolder gets the folder in its id, with the slash turned into a hyphen.
        QCOMPARE(listed.at(2).id, QStringLiteral("kde4-kate")); // as the workspace names it
        QCOMPARE(listed.at(1).path, user.path() + QStringLiteral("/firefox.desktop"));
        // A folder that does not exist gives an empty list and not an error.
        QVERIFY(InstalledApplications::list({user.path() + QStringLiteral("/nowhere")}).isEmpty());
    }

    void iconFromAFileOrTheGenericOne() {
        DesktopEntryFolder folder;
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(Qt::red);
        const QString png = folder.path() + QStringLiteral("/red.png");
        QVERIFY(red.save(png));
        const QImage fromFile = InstalledApplications::icon(png).pixmap(16).toImage();
        QCOMPARE(fromFile.pixelColor(8, 8), QColor(Qt::red));

        // The icon for an empty name serves as the reference. A missing file and an unknown theme
        // name must both give exactly this image, so the user never sees a blank space.
        const QImage generic = InstalledApplications::icon(QString()).pixmap(32).toImage();
        QVERIFY(!generic.isNull());
        QCOMPARE(InstalledApplications::icon(folder.path() + QStringLiteral("/gone.png")).pixmap(32).toImage(), generic);
        QCOMPARE(InstalledApplications::icon(QStringLiteral("no-such-icon-anywhere")).pixmap(32).toImage(), generic);
    }
};

QTEST_MAIN(InstalledApplicationsTest)
#include "tst_InstalledApplications.moc"
