/*
 * Checks when a file from an older folder is copied over the one in the current data folder. Each
 * test lays out both sides with make(), which sets the content and the date of files, then runs
 * the migration and looks at what the destination holds. Dates decide the outcome, so they are set
 * relative to a fixed noon and do not depend on when the test runs. What the migration prints is
 * captured as well: nothing in the ordinary cases, one line when a copy fails. The last test
 * reaches the same step by creating a SettingsManager.
 */
#include "fakes/FakeFolders.h"
#include "fakes/FakeLoginItem.h"
#include "settings/PrintedBy.h"
#include "settings/SettingsManager.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// What make() puts at a path before the migration runs. A dangling link stands for an entry that
// is there but whose date cannot be read.
enum class Entry { none, file, folder, danglingLink };

// 2024-05-01 12:00 UTC, in a form that neither Qt 6.4 lacks nor Qt 6.11 deprecates.
const QDateTime noon = QDateTime::fromSecsSinceEpoch(1714564800);

// The content and the date are used for Entry::file only; the other kinds ignore them.
void make(Entry entry, const QString& path, const QByteArray& content, const QDateTime& modified) {
    // The parent folder is made even for Entry::none, so such a row lacks the file and not its
    // folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    switch (entry) {
    case Entry::none:
        return;
    case Entry::folder:
        QVERIFY(QDir().mkpath(path));
        return;
    case Entry::danglingLink:
        // The ".gone" target is never created, which leaves the link pointing at nothing.
        QVERIFY(QFile::link(path + QStringLiteral(".gone"), path));
        return;
    case Entry::file: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.flush(); // or closing would write, and date, the file again
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        return;
    }
    }
}

// The marker tells a file that cannot be opened from one that is empty.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("<none>");
}
} // namespace

// Bringing a file over from the folder an older, sandboxed build used.
class LegacyMigrationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void copiesOnlyANewerLegacyFile_data() {
        QTest::addColumn<Entry>("legacy");
        // A larger number means an older file: 0 is 12:00 and 60 is 11:59.
        QTest::addColumn<int>("legacyAge"); // seconds before noon
        QTest::addColumn<Entry>("destination");
        QTest::addColumn<int>("destinationAge");
        QTest::addColumn<QByteArray>("result");

        QTest::newRow("newer legacy replaces")
            << Entry::file << 0 << Entry::file << 60 << QByteArray("legacy");
        // The legacy file must be strictly newer, so equal dates leave the destination alone.
        QTest::newRow("same date keeps the destination")
            << Entry::file << 0 << Entry::file << 0 << QByteArray("dest");
        QTest::newRow("older legacy is ignored")
            << Entry::file << 60 << Entry::file << 0 << QByteArray("dest");
        QTest::newRow("no destination yet") << Entry::file << 0 << Entry::none << 0 << QByteArray("legacy");
        // Without a date to compare with, the legacy file wins as if there were no destination.
        QTest::newRow("destination date unreadable")
            << Entry::file << 0 << Entry::danglingLink << 0 << QByteArray("legacy");
        QTest::newRow("no legacy file") << Entry::none << 0 << Entry::file << 0 << QByteArray("dest");
        QTest::newRow("no legacy file, no destination")
            << Entry::none << 0 << Entry::none << 0 << QByteArray("<none>");
    }
    void copiesOnlyANewerLegacyFile() {
        QFETCH(Entry, legacy);
        QFETCH(int, legacyAge);
        QFETCH(Entry, destination);
        QFETCH(int, destinationAge);
        QFETCH(QByteArray, result);
        FakeFolders folders;
        const QString legacyPath = *folders.legacyFolder + QStringLiteral("/Tavrin/settings.json");
        const QString destinationPath = *folders.dataFolder + QStringLiteral("/Tavrin/settings.json");
        make(legacy, legacyPath, "legacy", noon.addSecs(-legacyAge));
        make(destination, destinationPath, "dest", noon.addSecs(-destinationAge));

        // The migration has to stay silent in every row, whether it copies or not.
        QCOMPARE(printedBy([&] {
                     SettingsManager::migrateLegacyFile(folders, QStringLiteral("settings.json"),
                                                        destinationPath);
                 }),
                 QByteArray());
        QCOMPARE(contentOf(destinationPath), result);
        if (legacy == Entry::file)
            QCOMPARE(contentOf(legacyPath), QByteArray("legacy")); // never moved, only copied
    }

    void legacyPathEqualToTheDestinationDoesNothing() {
        FakeFolders folders;
        // The same folder spelled differently, so comparing the two paths as plain text would not
        // show that they are equal. Taken for two files, settings.json would be both source and
        // destination of the copy.
        folders.legacyFolder = *folders.dataFolder + QStringLiteral("/sub/..");
        const QString path = *folders.dataFolder + QStringLiteral("/Tavrin/settings.json");
        make(Entry::file, path, "same", noon);
        QCOMPARE(printedBy([&] {
                     SettingsManager::migrateLegacyFile(folders, QStringLiteral("settings.json"), path);
                 }),
                 QByteArray());
        QCOMPARE(contentOf(path), QByteArray("same"));
    }

    void withoutALegacyFolderDoesNothing() {
        FakeFolders folders;
        // Stands for a system that has no legacy folder at all, unlike the rows above where the
        // folder is known but the file is absent.
        folders.legacyFolder.reset();
        const QString path = *folders.dataFolder + QStringLiteral("/Tavrin/settings.json");
        SettingsManager::migrateLegacyFile(folders, QStringLiteral("settings.json"), path);
        QVERIFY(!QFileInfo::exists(path));
    }

    void failedCopyPrintsTheFileNameAndLosesTheDestination() {
        FakeFolders folders;
        const QString legacyPath = *folders.legacyFolder + QStringLiteral("/Tavrin/appIMTracker.json");
        const QString destinationPath = *folders.dataFolder + QStringLiteral("/Tavrin/appIMTracker.json");
        // make() sets no date on a folder, so it carries the time of its creation, which is later
        // than noon.
        make(Entry::folder, legacyPath, {}, {}); // exists, newer than the destination, but cannot be copied
        make(Entry::file, destinationPath, "dest", noon);
        const QByteArray printed = printedBy([&] {
            SettingsManager::migrateLegacyFile(folders, QStringLiteral("appIMTracker.json"), destinationPath);
        });
        // The message names the file first, then the full legacy path and the reason, and ends
        // with a line break.
        QCOMPARE(printed, "Failed to migrate appIMTracker.json: cannot copy " + legacyPath.toUtf8() +
                              ": it is a folder\n");
        QVERIFY(!QFileInfo::exists(destinationPath));
    }

    void settingsComeFromANewerLegacyFileAtCreation() {
        FakeFolders folders;
        FakeLoginItem login;
        make(Entry::file, *folders.legacyFolder + QStringLiteral("/Tavrin/settings.json"),
             R"({"showDockIcon":true})", noon);
        // One second older than the legacy file is enough for the legacy one to win.
        make(Entry::file, *folders.dataFolder + QStringLiteral("/Tavrin/settings.json"),
             R"({"showDockIcon":false})", noon.addSecs(-1));
        SettingsManager manager(folders, login);
        // True can come only from the legacy file, so the constructor must migrate before it reads
        // the settings.
        QVERIFY(manager.settings().showDockIcon);
    }
};

QTEST_GUILESS_MAIN(LegacyMigrationTest)
#include "tst_LegacyMigration.moc"
