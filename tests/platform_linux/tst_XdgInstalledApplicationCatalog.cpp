/*
 * Tests how installed applications are read from desktop entry files in temporary folders. Some
 * tests read a single entry and look at its name, which depends on the default QLocale; the others
 * call list and look at which entries remain, from which folder and in what order. Folders given
 * earlier win over later ones.
 */
#include "platform/linux/xdg/XdgInstalledApplicationCatalog.h"

#include "fakes/DesktopEntryFolder.h"

#include <QLocale>
#include <QTest>

namespace {
QStringList names(const QList<InstalledApplication>& applications) {
    QStringList list;
    for (const InstalledApplication& application : applications)
        list.append(application.name);
    return list;
}
} // namespace

class XdgInstalledApplicationCatalogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The default locale belongs to the whole process; QtTest calls this after each data row, so
    // none inherits the language of the one before.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void nameInTheUsersLanguageFirst_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("name");
        const QStringList all{"Name=Text Editor", "Name[zh_CN]=文本编辑器", "Name[zh]=文本編輯",
                              "Name[de]=Texteditor"};
        QTest::newRow("language and country") << "zh_CN" << all << "文本编辑器";
        // No Name[zh_TW] exists, so the country is dropped and Name[zh] is taken, not the zh_CN
        // text.
        QTest::newRow("language only") << "zh_TW" << all << "文本編輯";
        QTest::newRow("other language") << "fr_FR" << all << "Text Editor";
        QTest::newRow("no Name: the file's name")
            << "zh_CN" << QStringList{"Exec=false"} << "org.example.Editor";
        // An empty Name counts as no Name at all, so org.example.Editor stands in.
        QTest::newRow("empty Name") << "C" << QStringList{"Name="} << "org.example.Editor";
        // The file holds a backslash before the t and the s; the entry format reads these as a tab
        // and a space.
        QTest::newRow("escapes") << "C" << QStringList{"Name=Tab\\tand\\sspace"} << "Tab\tand space";
    }
    void nameInTheUsersLanguageFirst() {
        QFETCH(QString, locale);
        QFETCH(QStringList, lines);
        QFETCH(QString, name);
        QLocale::setDefault(QLocale(locale));
        DesktopEntryFolder folder;
        const QString path = folder.write(QStringLiteral("org.example.Editor.desktop"), lines);
        const auto entry =
            XdgInstalledApplicationCatalog({folder.path()}).read(path, QStringLiteral("org.example.Editor"));
        QVERIFY(entry);
        QCOMPARE(entry->name, name);
        QCOMPARE(entry->path, path);
    }

    void unreadableEntriesGiveNothing() {
        DesktopEntryFolder folder;
        const XdgInstalledApplicationCatalog catalog({folder.path()});
        QVERIFY(!catalog.read(folder.path() + QStringLiteral("/missing.desktop"), QString()));
        const QString noGroup = folder.path() + QStringLiteral("/plain.desktop");
        QFile file(noGroup);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A Name line with no group header above it makes no desktop entry, so read gives nothing.
        file.write("Name=Plain\n");
        file.close();
        QVERIFY(!catalog.read(noGroup, QString()));
    }

    void listSkipsHiddenEntriesAndSortsByName() {
        DesktopEntryFolder user;
        DesktopEntryFolder system;
        user.application(QStringLiteral("firefox"), QStringLiteral("Firefox (mine)"));
        user.write(QStringLiteral("gimp.desktop"),
                   {"Type=Application", "Name=GIMP", "Hidden=true"}); // deletes the system one
        system.application(QStringLiteral("firefox"), QStringLiteral("Firefox"));
        system.application(QStringLiteral("gimp"), QStringLiteral("GIMP"));
        system.write(QStringLiteral("helper.desktop"), {"Type=Application", "Name=Helper", "NoDisplay=true"});
        system.write(QStringLiteral("site.desktop"), {"Name=Site", "Type=Link", "URL=https://example.org"});
        system.application(QStringLiteral("kde4/kate"), QStringLiteral("kate"));
        system.application(QStringLiteral("zed"), QStringLiteral("Zed"));
        system.application(QStringLiteral("btop"), QStringLiteral("btop"));

        // Of nine files four are left: the user's firefox replaces the system's, Hidden removes
        // gimp from both folders, and NoDisplay and Type=Link drop helper and site.
        const QList<InstalledApplication> listed =
            XdgInstalledApplicationCatalog({user.path(), system.path()}).list();
        // Case does not count: by character codes both Firefox and Zed would come before btop.
        QCOMPARE(names(listed), (QStringList{"btop", "Firefox (mine)", "kate", "Zed"}));
        // The subfolder becomes part of the id, with the slash turned into a dash.
        QCOMPARE(listed.at(2).id, QStringLiteral("kde4-kate")); // as the workspace names it
        QCOMPARE(listed.at(1).path, user.path() + QStringLiteral("/firefox.desktop"));
        QVERIFY(XdgInstalledApplicationCatalog({user.path() + QStringLiteral("/nowhere")}).list().isEmpty());
    }

    void listSortsNamesAsAFileManagerDoes_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("sorted");
        // Compared character by character, 10 would come before 9, since 1 is below 9; compared by
        // value it comes after.
        const QStringList numbered{"Editor 10", "editor 9", "Editor 1"};
        const QStringList byValue{"Editor 1", "editor 9", "Editor 10"};
        QTest::newRow("numbers by value, C locale") << "C" << numbered << byValue;
        QTest::newRow("numbers by value, English") << "en_US" << numbered << byValue;
        QTest::newRow("case ignored, C locale")
            << "C" << QStringList{"beta", "Alpha", "Gamma"} << QStringList{"Alpha", "beta", "Gamma"};
    }
    void listSortsNamesAsAFileManagerDoes() {
        QFETCH(QString, locale);
        QFETCH(QStringList, given);
        QFETCH(QStringList, sorted);
        QLocale::setDefault(QLocale(locale));
        DesktopEntryFolder folder;
        // The files are named app0, app1 and app2 in the given order, so an order taken from the
        // file names would fail each row.
        for (qsizetype index = 0; index < given.size(); ++index)
            folder.application(QStringLiteral("app%1").arg(index), given.at(index));
        QCOMPARE(names(XdgInstalledApplicationCatalog({folder.path()}).list()), sorted);
    }
};

QTEST_MAIN(XdgInstalledApplicationCatalogTest)
#include "tst_XdgInstalledApplicationCatalog.moc"
