/*
 * Checks the lookup from a window's identity to an application id, and the parsing of desktop
 * entries beneath it. The table-driven tests read fixed fixture folders through an index built
 * anew for each row, while installedAndRemovedEntriesAreNoticed() keeps one index alive as files
 * come and go. A lookup that matches no entry gives back the window class itself, so an unchanged
 * class is how most negative cases show.
 */
#include "platform/linux/xdg/DesktopEntryGroup.h"
#include "platform/linux/xdg/DesktopEntryIndex.h"

#include <QtTest>

using OptionalString = std::optional<QString>;

namespace {
const QString fixtures = QStringLiteral(TAVRIN_FIXTURES_DIR);

QStringList fixtureFolders() {
    return {fixtures + QStringLiteral("/data-home/applications"),
            fixtures + QStringLiteral("/data-system/applications")};
}

// A short write counts as a failure. The file closes on return, which flushes it before the
// caller's next lookup.
bool writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}
} // namespace

class TestDesktopEntryIndex : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void applicationId_data() {
        QTest::addColumn<OptionalString>("gtkApplicationId");
        QTest::addColumn<OptionalString>("windowClass");
        QTest::addColumn<OptionalString>("expected");
        const auto s = [](const char* text) { return OptionalString(QString::fromUtf8(text)); };
        const OptionalString none;

        // SuperEditor alone resolves to org.example.Editor two rows down, so this result shows
        // that the GTK id takes precedence over the class.
        QTest::newRow("GTK application id first")
            << s("org.example.Gtk") << s("SuperEditor") << s("org.example.Gtk");
        // A GTK id that is present but empty must not win; the lookup goes on to the class.
        QTest::newRow("empty GTK id is ignored") << s("") << s("XTerm") << s("xterm");
        QTest::newRow("StartupWMClass") << none << s("SuperEditor") << s("org.example.Editor");
        QTest::newRow("entry in a subfolder") << none << s("Calculator") << s("tools-calc");
        QTest::newRow("id equal to the class, any case") << none << s("XTerm") << s("xterm");
        // Only the case differs from SuperEditor, and the class comes back unchanged:
        // StartupWMClass needs an exact match, unlike the entry id in the row above.
        QTest::newRow("StartupWMClass compares case") << none << s("supereditor") << s("supereditor");
        QTest::newRow("no entry: the class itself") << none << s("Foo") << s("Foo");
        // Here the unchanged class means that no entry was used, although the name says a system
        // one exists.
        QTest::newRow("hidden entry deletes the system one") << none << s("Firefox-esr") << s("Firefox-esr");
        QTest::newRow("user entry replaces the system one") << none << s("OldEditor") << s("OldEditor");
        QTest::newRow("first of two entries with one class") << none << s("Twin") << s("twin-a");
        QTest::newRow("not an application") << none << s("Linky") << s("Linky");
        QTest::newRow("no [Desktop Entry] group") << none << s("Stray") << s("Stray");
        QTest::newRow("keys of other groups do not count") << none << s("Late") << s("Late");
        QTest::newRow("no WM_CLASS") << none << none << none;
        // An empty class gives no id at all, not an empty string that callers would have to test
        // for.
        QTest::newRow("empty class") << none << s("") << none;
    }

    void applicationId() {
        QFETCH(OptionalString, gtkApplicationId);
        QFETCH(OptionalString, windowClass);
        QFETCH(OptionalString, expected);
        DesktopEntryIndex index(fixtureFolders());
        QCOMPARE(index.applicationId(gtkApplicationId, windowClass), expected);
    }

    // A folder that cannot be found is no error: the index acts as if it held no entries.
    void missingFoldersResolveToTheClass() {
        DesktopEntryIndex index({QStringLiteral("/nonexistent/applications")});
        QCOMPARE(index.applicationId(std::nullopt, QStringLiteral("XTerm")),
                 OptionalString(QStringLiteral("XTerm")));
    }

    void installedAndRemovedEntriesAreNoticed() {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        const QString applications = data.filePath(QStringLiteral("applications"));
        // Created before its folder exists, so the index cannot rely on what it finds at
        // construction. The same object answers all three lookups below.
        DesktopEntryIndex index({applications});
        const OptionalString windowClass = QStringLiteral("NewApp");
        QCOMPARE(index.applicationId(std::nullopt, windowClass),
                 windowClass); // the folder does not exist yet

        QVERIFY(QDir().mkpath(applications + QStringLiteral("/vendor")));
        QVERIFY(writeFile(applications + QStringLiteral("/vendor/new.desktop"),
                          "[Desktop Entry]\nType=Application\nStartupWMClass=NewApp\n"));
        // The id is the path below the applications folder with slashes turned into dashes and the
        // suffix dropped: vendor/new.desktop becomes vendor-new.
        QCOMPARE(index.applicationId(std::nullopt, windowClass),
                 OptionalString(QStringLiteral("vendor-new")));

        QVERIFY(QFile::remove(applications + QStringLiteral("/vendor/new.desktop")));
        // The match found a moment ago must not outlive its file.
        QCOMPARE(index.applicationId(std::nullopt, windowClass), windowClass);
    }

    void groupValues_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("key");
        QTest::addColumn<OptionalString>("expected");
        // One text serves four rows: it has a leading comment, a duplicate Name, a value with its
        // own equals sign, and a second group whose Icon must stay invisible.
        const QByteArray entry = "# comment\n[Desktop Entry]\nName = Spaced Out \nExec=run --flag=1\n"
                                 "Name=Second\n\n[Desktop Action Open]\nIcon=other\n";
        // This row also fixes the rule for duplicates: the first Name wins over "Second".
        QTest::newRow("spaces around = and the value")
            << entry << "Name" << OptionalString(QStringLiteral("Spaced Out"));
        // Only the first equals sign separates key from value; the one in --flag=1 belongs to the
        // value.
        QTest::newRow("value containing =")
            << entry << "Exec" << OptionalString(QStringLiteral("run --flag=1"));
        QTest::newRow("key of another group") << entry << "Icon" << OptionalString();
        QTest::newRow("missing key") << entry << "Type" << OptionalString();
        // The localized line comes first on purpose: a lookup that ignored the [de] suffix would
        // return Rechner.
        QTest::newRow("localized keys are their own keys")
            << QByteArray("[Desktop Entry]\nName[de]=Rechner\nName=Calculator\n") << "Name"
            << OptionalString(QStringLiteral("Calculator"));
    }

    void groupValues() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, key);
        QFETCH(OptionalString, expected);
        const std::optional<DesktopEntryGroup> group = DesktopEntryGroup::parse(contents);
        // Leaves the test here on a failed parse, before the empty optional is dereferenced below.
        QVERIFY(group);
        QCOMPARE(group->value(key), expected);
    }

    void fileWithoutTheGroupIsNoEntry() {
        // A wrong group, empty contents and an unreadable file all end the same way, as an empty
        // optional.
        QVERIFY(!DesktopEntryGroup::parse("[Desktop Action X]\nName=Y\n"));
        QVERIFY(!DesktopEntryGroup::parse(QByteArray()));
        QVERIFY(!DesktopEntryGroup::read(QStringLiteral("/nonexistent/x.desktop")));
    }
};

QTEST_GUILESS_MAIN(TestDesktopEntryIndex)
#include "tst_DesktopEntryIndex.moc"
