/*
 * Checks a tracker that remembers one input method per application, judging it by the bytes left
 * in appIMTracker.json and the lines printed as much as by its getters. Constructing a tracker
 * reads the file, so content meant to be loaded has to be in place first, while an obstacle meant
 * only for saving is put there afterwards. A second tracker on the same folders shows what would
 * survive a restart. Each test builds its own folders and shares nothing with the others but two
 * constant entries.
 */
#include "fakes/FakeFolders.h"
#include "platform/BackgroundWriter.h"
#include "platform/FailureOutput.h"
#include "settings/AppInputMethodTracker.h"
#include "settings/PrintedBy.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>

namespace {
// Dereferences the optional data folder, so it must not be called once a test has reset that
// folder.
QString trackerPath(const FakeFolders& folders) {
    return *folders.dataFolder + QStringLiteral("/Tavrin/appIMTracker.json");
}

// Opening a QFile does not create missing parent folders, hence the mkpath. The bytes are flushed
// when `file` goes out of scope, before the caller constructs a tracker. A failed QVERIFY returns
// from this helper only, not from the calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing file and an empty one both give an empty array, so callers compare with content that
// is not empty.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const SavedInputMethod pinyin{QStringLiteral("拼音"), QStringLiteral("fcitx:pinyin")};
const SavedInputMethod english{QStringLiteral("English (US)"), QStringLiteral("xkb:us")};
} // namespace

// Qt Test runs the private slots as tests, and a slot ending in `_data` supplies the rows for the
// one it is named after.
class AppInputMethodTrackerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsEmptyAndWritesNothing() {
        FakeFolders folders;
        AppInputMethodTracker tracker(folders);
        QVERIFY(tracker.appInputMethods().isEmpty());
        QCOMPARE(tracker.trackerURL(), trackerPath(folders));
        QVERIFY(!tracker.savedInputMethod("firefox"));
        // Has to come before save(), which writes `{}` even when there is nothing to remember.
        QVERIFY(!QFile::exists(trackerPath(folders)));
        tracker.save();
        QCOMPARE(readFile(trackerPath(folders)), QByteArray("{}"));
    }

    void recordSavesAtOnceAndReplaces() {
        FakeFolders folders;
        {
            AppInputMethodTracker tracker(folders);
            tracker.record(pinyin, "firefox");
            // Read while the tracker is still alive and without a call to save(), so the write can
            // only come from record().
            QCOMPARE(readFile(trackerPath(folders)),
                     QByteArray(R"({"firefox":{"name":"拼音","sourceID":"fcitx:pinyin"}})"));
            tracker.record(english, "firefox");
            tracker.record(SavedInputMethod{"Français", std::nullopt}, "code");
            QCOMPARE(tracker.appInputMethods().size(), 2);
        }
        // Keys come out sorted, "code" before "firefox" although it was recorded later, and an
        // absent sourceID leaves its key out. The `j` delimiter is needed because `(US)"` would
        // end a plain raw string.
        QCOMPARE(readFile(trackerPath(folders)),
                 QByteArray(R"({"code":{"name":"Français"},)"
                            R"j("firefox":{"name":"English (US)","sourceID":"xkb:us"}})j"));
        const AppInputMethodTracker reloaded(folders);
        QCOMPARE(reloaded.savedInputMethod("firefox"), english);
        QVERIFY(!reloaded.savedInputMethod("code")->sourceID);
        QVERIFY(!reloaded.savedInputMethod("gedit"));
    }

    void namesFormIsRewrittenAsObjects() {
        FakeFolders folders;
        writeFile(trackerPath(folders), R"j({"firefox":"拼音","code":"English (US)"})j");
        AppInputMethodTracker tracker(folders);
        QCOMPARE(tracker.savedInputMethod("firefox"), (SavedInputMethod{"拼音", std::nullopt}));
        // Loading the older form leaves the file as it was; only the save below converts it.
        QCOMPARE(readFile(trackerPath(folders)), QByteArray(R"j({"firefox":"拼音","code":"English (US)"})j"));
        tracker.save();
        QCOMPARE(readFile(trackerPath(folders)),
                 QByteArray(R"j({"code":{"name":"English (US)"},"firefox":{"name":"拼音"}})j"));
    }

    void nullSourceIDIsDroppedAtTheNextSave() {
        FakeFolders folders;
        writeFile(trackerPath(folders), R"({"firefox":{"name":"拼音","sourceID":null}})");
        AppInputMethodTracker tracker(folders);
        // A null sourceID reads as an absent one and does not make the entry invalid.
        QVERIFY(!tracker.savedInputMethod("firefox")->sourceID);
        tracker.save();
        QCOMPARE(readFile(trackerPath(folders)), QByteArray(R"({"firefox":{"name":"拼音"}})"));
    }

    void unreadableMemoryPrintsOneLineAndStartsEmpty_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("line");
        // One bad entry discards the whole memory, including the valid "code". The message names
        // "code" because the file is reported against the plain names form, where an object is
        // already wrong.
        QTest::newRow("entry without name")
            << QByteArray(R"({"code":{"name":"A"},"firefox":{"sourceID":"xkb:us"}})")
            << QByteArray("Failed to load input method tracker: \"code\" is not a string\n");
        QTest::newRow("forms mixed")
            << QByteArray(R"({"code":"A","firefox":{"name":"B"}})")
            << QByteArray("Failed to load input method tracker: \"firefox\" is not a string\n");
        QTest::newRow("not JSON") << QByteArray("{")
                                  << QByteArray("Failed to load input method tracker: not valid JSON "
                                                "(unterminated object at offset 1)\n");
    }
    void unreadableMemoryPrintsOneLineAndStartsEmpty() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, line);
        FakeFolders folders;
        writeFile(trackerPath(folders), file);
        // Held by pointer so that construction happens inside the capture while the tracker
        // outlives it.
        std::unique_ptr<AppInputMethodTracker> tracker;
        QCOMPARE(printedBy([&] { tracker = std::make_unique<AppInputMethodTracker>(folders); }), line);
        QVERIFY(tracker->appInputMethods().isEmpty());
        // The unreadable file stays untouched after loading; the next record replaces it entirely.
        QCOMPARE(readFile(trackerPath(folders)), file);
        tracker->record(pinyin, "gedit");
        QCOMPARE(readFile(trackerPath(folders)),
                 QByteArray(R"({"gedit":{"name":"拼音","sourceID":"fcitx:pinyin"}})"));
    }

    void missingFileIsSilent() {
        FakeFolders folders;
        QCOMPARE(printedBy([&] { AppInputMethodTracker tracker(folders); }), QByteArray());
    }

    void failedSaveKeepsTheChangeInMemory() {
        FakeFolders folders;
        AppInputMethodTracker tracker(folders);
        // A folder where the file belongs makes the write fail whatever the user's permissions. It
        // is made after construction, so loading prints nothing.
        QDir().mkpath(trackerPath(folders));
        QCOMPARE(printedBy([&] { tracker.record(pinyin, "firefox"); }),
                 "Failed to save input method tracker: " + trackerPath(folders).toUtf8() + " is a folder\n");
        QCOMPARE(tracker.savedInputMethod("firefox"), pinyin);
    }

    // Saved as Tavrin saves, off the main thread: each failed save is one line, in order with what the
    // main thread prints around it, and once the file can be written again the next save holds every
    // entry recorded meanwhile.
    void failedBackgroundSavesAreToldInOrderAndLoseNothing() {
        FakeFolders folders;
        // Declared before the tracker, which holds a pointer to it, and therefore destroyed after
        // it.
        BackgroundWriter writer;
        AppInputMethodTracker tracker(folders, &writer);
        QDir().mkpath(trackerPath(folders));
        const QByteArray failure =
            "Failed to save input method tracker: " + trackerPath(folders).toUtf8() + " is a folder\n";
        QCOMPARE(printedBy([&] {
                     tracker.record(pinyin, "firefox");
                     // Waits for the queued save, so its failure line comes before "between". The
                     // second flush likewise brings the last line out before capturing ends.
                     writer.flush();
                     printLine(QStringLiteral("between"));
                     tracker.record(english, "code");
                     writer.flush();
                 }),
                 failure + "between\n" + failure);

        QVERIFY(QDir(trackerPath(folders)).removeRecursively());
        const SavedInputMethod french{QStringLiteral("Français"), std::nullopt};
        // Only "mail" is recorded here, yet the reload below finds three entries, since a save
        // writes the whole memory and not just the change.
        QCOMPARE(printedBy([&] {
                     tracker.record(french, "mail");
                     writer.flush();
                 }),
                 QByteArray());
        const AppInputMethodTracker reloaded(folders);
        QCOMPARE(reloaded.appInputMethods().size(), 3);
        QCOMPARE(reloaded.savedInputMethod("firefox"), pinyin);
        QCOMPARE(reloaded.savedInputMethod("code"), english);
        QCOMPARE(reloaded.savedInputMethod("mail"), french);
    }

    void withoutADataFolderRemembersInMemoryOnly() {
        FakeFolders folders;
        // With no folder there is no path to name, so the expected line differs from the one for a
        // failed write.
        folders.dataFolder.reset();
        AppInputMethodTracker tracker(folders);
        QCOMPARE(
            printedBy([&] { tracker.record(pinyin, "firefox"); }),
            QByteArray(
                "Failed to save input method tracker: no folder for application data could be located\n"));
        QCOMPARE(tracker.savedInputMethod("firefox"), pinyin);
    }

    void newerLegacyMemoryIsBroughtOver() {
        FakeFolders folders;
        // Only the legacy folder holds a file here, and constructing the tracker is enough to pick
        // it up, with no save in between.
        writeFile(*folders.legacyFolder + QStringLiteral("/Tavrin/appIMTracker.json"),
                  R"({"firefox":"拼音"})");
        const AppInputMethodTracker tracker(folders);
        QCOMPARE(tracker.savedInputMethod("firefox"), (SavedInputMethod{"拼音", std::nullopt}));
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(AppInputMethodTrackerTest)
#include "tst_AppInputMethodTracker.moc"
