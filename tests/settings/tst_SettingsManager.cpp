/*
 * Drives the settings manager against a fake data folder and a fake login item, and looks at four
 * results: the settings in memory, the file on disk, the change signals and the printed lines.
 * Loading happens in the constructor, so a test prepares the folder and the login item first and
 * builds the manager after that. Assigning settings only changes memory and notifies, while the
 * rule and login calls also save. Failures to load or save are printed and leave the manager
 * usable.
 */
#include "fakes/FakeFolders.h"
#include "fakes/FakeLoginItem.h"
#include "settings/PrintedBy.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsManager.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
// Dereferences the optional data folder, so it must not be called once a test has reset it.
QString settingsPath(const FakeFolders& folders) {
    return *folders.dataFolder + QStringLiteral("/Tavrin/settings.json");
}

// Creates the parent folders first, because a test may place a file before any manager has made
// its folder.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened gives the same empty result as an empty one, so tests that care
// about existence ask QFile::exists.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A missing or undecodable file turns into the default settings here. A test whose expected value
// equals a default therefore needs its own proof that a file was written.
AppSettings savedSettings(const FakeFolders& folders) {
    const Decoded<AppSettings> decoded = SettingsCodec::decode(readFile(settingsPath(folders)));
    return decoded.value.value_or(AppSettings{});
}

// The activation policy is fixed to "lastUsed"; only the launch policy can be chosen, which lets a
// test tell an updated rule from the first one.
AppInputMethodRule rule(const QString& bundleId, const QString& name,
                        const QString& launch = currentPolicyValue) {
    return {bundleId, name,
            QStringLiteral("/usr/share/applications/") + bundleId + QStringLiteral(".desktop"), launch,
            lastUsedPolicyValue};
}

// Names and ids are listed in stored order, so comparing the lists checks sorting and membership
// at once.
QStringList names(const QList<AppInputMethodRule>& rules) {
    QStringList result;
    for (const auto& r : rules)
        result << r.appName;
    return result;
}

QStringList ids(const QList<AppInputMethodRule>& rules) {
    QStringList result;
    for (const auto& r : rules)
        result << r.bundleId;
    return result;
}
} // namespace

class SettingsManagerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsFromTheDefaultsAndWritesNothing() {
        FakeFolders folders;
        FakeLoginItem login;
        std::unique_ptr<SettingsManager> manager;
        // The manager is built inside the captured call, so anything its constructor prints is
        // part of the comparison. The pointer keeps it alive for the checks that follow.
        QCOMPARE(printedBy([&] { manager = std::make_unique<SettingsManager>(folders, login); }),
                 QByteArray());
        QCOMPARE(manager->settings(), AppSettings{});
        QCOMPARE(manager->settingsURL(), settingsPath(folders));
        // Construction creates the folder but not the file in it.
        QVERIFY(QFileInfo(*folders.dataFolder + "/Tavrin").isDir());
        QVERIFY(!QFile::exists(settingsPath(folders)));
    }

    void firstChangeWritesEveryKey() {
        FakeFolders folders;
        FakeLoginItem login;
        SettingsManager manager(folders, login);
        // Settings are changed by editing a copy and handing the whole value back.
        AppSettings changed = manager.settings();
        changed.showDockIcon = true;
        manager.setSettings(changed);
        QVERIFY(!QFile::exists(settingsPath(folders))); // assigning alone writes nothing
        manager.save();
        QCOMPARE(readFile(settingsPath(folders)),
                 QByteArray(
                     R"({"activationInputMethod":"lastUsed","appInputMethodRules":[],"launchAtLogin":false,)"
                     R"("showDockIcon":true,"showInputHUD":true,"showInputHUDOnAppActivation":false,)"
                     R"("showSettingsOnLaunch":false,"startupInputMethod":"current"})"));
    }

    void loadsAStoredFile() {
        FakeFolders folders;
        FakeLoginItem login;
        AppSettings stored;
        stored.showInputHUD = false;
        stored.activationInputMethod = QStringLiteral("English (US)");
        // Both rules already stand in name order, so the comparison below holds whether or not
        // loading sorts them.
        stored.appInputMethodRules = {rule("code", "Code"), rule("org.gnome.gedit", "gedit")};
        writeFile(settingsPath(folders), SettingsCodec::encode(stored));
        SettingsManager manager(folders, login);
        QCOMPARE(manager.settings(), stored);
    }

    void rejectedFilePrintsOneLineAndKeepsTheDefaults_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("line");
        // The file holds a valid showInputHUD of false next to the bad field. Since the default is
        // true, the check for plain defaults would fail if any part of a rejected file were taken
        // over.
        QTest::newRow("number for a boolean")
            << QByteArray(R"({"showInputHUD":false,"showDockIcon":1,"appInputMethodRules":[]})")
            << QByteArray("Failed to load settings: \"showDockIcon\" is not a boolean\n");
        QTest::newRow("rule without appPath")
            << QByteArray(R"({"showInputHUD":false,"appInputMethodRules":[{"bundleId":"a","appName":"A",)"
                          R"("launchInputMethod":"current","activationInputMethod":"lastUsed"}]})")
            << QByteArray("Failed to load settings: rule 1: \"appPath\" is missing\n");
        QTest::newRow("not JSON")
            << QByteArray("showInputHUD=false")
            << QByteArray("Failed to load settings: not valid JSON (illegal value at offset 1)\n");
        QTest::newRow("array") << QByteArray("[{\"showInputHUD\":false}]")
                               << QByteArray(
                                      "Failed to load settings: the top-level value is not an object\n");
    }
    void rejectedFilePrintsOneLineAndKeepsTheDefaults() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, line);
        FakeFolders folders;
        FakeLoginItem login;
        writeFile(settingsPath(folders), file);
        std::unique_ptr<SettingsManager> manager;
        QCOMPARE(printedBy([&] { manager = std::make_unique<SettingsManager>(folders, login); }), line);
        QCOMPARE(manager->settings(), AppSettings{});
        QCOMPARE(readFile(settingsPath(folders)), file); // left as it was until the next save
    }

    void unreadableFileIsSilent() {
        FakeFolders folders;
        FakeLoginItem login;
        // A folder at this path cannot be opened as a file, whatever the user's rights are.
        // Failing to open prints nothing, unlike content that is read and then rejected.
        QDir().mkpath(settingsPath(folders)); // a folder where the file should be
        std::unique_ptr<SettingsManager> manager;
        QCOMPARE(printedBy([&] { manager = std::make_unique<SettingsManager>(folders, login); }),
                 QByteArray());
        QCOMPARE(manager->settings(), AppSettings{});
    }

    void failedSaveKeepsTheChangeInMemory() {
        FakeFolders folders;
        FakeLoginItem login;
        SettingsManager manager(folders, login);
        // Put in place after construction, so the printed line comes from the save alone.
        QDir().mkpath(settingsPath(folders));
        QCOMPARE(printedBy([&] { manager.addOrUpdateRule(rule("code", "Code")); }),
                 "Failed to save settings: " + settingsPath(folders).toUtf8() + " is a folder\n");
        // The rule stays in memory although it never reached the disk.
        QCOMPARE(ids(manager.settings().appInputMethodRules), QStringList{"code"});
    }

    void withoutADataFolderRunsOnDefaults() {
        FakeFolders folders;
        // Must come before the manager is built, because the constructor already looks for the
        // folder.
        folders.dataFolder.reset();
        FakeLoginItem login;
        SettingsManager manager(folders, login);
        QCOMPARE(manager.settings(), AppSettings{});
        QCOMPARE(printedBy([&] { manager.addOrUpdateRule(rule("code", "Code")); }),
                 QByteArray("Failed to save settings: no folder for application data could be located\n"));
        // The failed save does not undo the change.
        QCOMPARE(manager.settings().appInputMethodRules.size(), 1);
    }

    void savingThroughALinkKeepsTheLink() {
        FakeFolders folders;
        FakeLoginItem login;
        const QString real = folders.root.filePath("dotfiles/settings.json");
        writeFile(real, "{}");
        // The link needs an existing folder to be created in, and the manager that would make it
        // does not exist yet.
        QDir().mkpath(QFileInfo(settingsPath(folders)).absolutePath());
        QVERIFY(QFile::link(real, settingsPath(folders)));
        SettingsManager manager(folders, login);
        manager.addOrUpdateRule(rule("code", "Code"));
        // Replacing the path itself, as a rename over it would, turns the link into a plain file
        // and leaves the real one stale. The save has to reach the target behind the link.
        QVERIFY(QFileInfo(settingsPath(folders)).isSymLink());
        QCOMPARE(ids(SettingsCodec::decode(readFile(real)).value->appInputMethodRules), QStringList{"code"});
    }

    void newRulesAreSortedLikeAFileManager_data() {
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("order");
        // Digit runs compare as numbers, so 9 comes before 10 although the character 1 sorts
        // before 9. Case is ignored, which puts "safari" before "Zed"; by character code the
        // capital would come first.
        QTest::newRow("case and digit runs") << QStringList{"Zed", "safari", "Mail 10", "Mail 9"}
                                             << QStringList{"Mail 9", "Mail 10", "safari", "Zed"};
        // "beta" and "Beta 2" are equal up to the end of the shorter name, so the shorter one
        // comes first.
        QTest::newRow("lower before upper makes no difference")
            << QStringList{"beta", "Alpha", "gamma", "Beta 2"}
            << QStringList{"Alpha", "beta", "Beta 2", "gamma"};
        QTest::newRow("long digit runs")
            << QStringList{"app 100", "app 20", "app 3"} << QStringList{"app 3", "app 20", "app 100"};
    }
    void newRulesAreSortedLikeAFileManager() {
        QFETCH(QStringList, added);
        QFETCH(QStringList, order);
        FakeFolders folders;
        FakeLoginItem login;
        SettingsManager manager(folders, login);
        // The ids are derived from the names, "Mail 10" giving "mail10". They are all different,
        // so each call adds a rule and none replaces an earlier one.
        for (const QString& name : added)
            manager.addOrUpdateRule(rule(name.toLower().remove(' '), name));
        QCOMPARE(names(manager.settings().appInputMethodRules), order);
        // The file holds the sorted order too, not the order of arrival.
        QCOMPARE(names(savedSettings(folders).appInputMethodRules), order);
    }

    void equalNamesKeepTheirOrderOfArrival() {
        FakeFolders folders;
        FakeLoginItem login;
        SettingsManager manager(folders, login);
        manager.addOrUpdateRule(rule("b.mail", "Mail"));
        manager.addOrUpdateRule(rule("a.mail", "Mail"));
        // Differs from the other two only in case, so it counts as an equal name and goes behind
        // them. The ids play no part: b.mail stays ahead of a.mail.
        manager.addOrUpdateRule(rule("c.mail", "MAIL"));
        // Sorts before every other name although it arrives last, and the equal ones must keep
        // their order as it is inserted.
        manager.addOrUpdateRule(rule("aa", "Aa"));
        QCOMPARE(ids(manager.settings().appInputMethodRules),
                 (QStringList{"aa", "b.mail", "a.mail", "c.mail"}));
    }

    void updatingARuleReplacesItInPlace() {
        FakeFolders folders;
        FakeLoginItem login;
        SettingsManager manager(folders, login);
        manager.addOrUpdateRule(rule("a", "Alpha"));
        manager.addOrUpdateRule(rule("b", "Beta"));
        manager.addOrUpdateRule(rule("c", "Gamma"));
        // Attached after the three additions, so it counts the update alone.
        QSignalSpy changes(&manager, &SettingsManager::settingsChanged);
        // The id "a" matches the first rule. Its new name would sort last, but an update keeps the
        // position and does not sort again.
        manager.addOrUpdateRule(rule("a", "Zulu", QStringLiteral("拼音")));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(names(manager.settings().appInputMethodRules), (QStringList{"Zulu", "Beta", "Gamma"}));
        QCOMPARE(manager.settings().appInputMethodRules.first().launchInputMethod, QStringLiteral("拼音"));
        QCOMPARE(savedSettings(folders).appInputMethodRules, manager.settings().appInputMethodRules);
    }

    void removingARuleKeepsTheOthersInOrder() {
        FakeFolders folders;
        FakeLoginItem login;
        SettingsManager manager(folders, login);
        for (const char* name : {"A", "B", "C", "D"})
            manager.addOrUpdateRule(rule(QString(name).toLower(), name));
        QSignalSpy changes(&manager, &SettingsManager::settingsChanged);
        manager.removeRule("b");
        QCOMPARE(ids(manager.settings().appInputMethodRules), (QStringList{"a", "c", "d"}));
        QCOMPARE(ids(savedSettings(folders).appInputMethodRules), (QStringList{"a", "c", "d"}));
        // With the file gone, only a fresh save can make the last comparison succeed.
        QFile::remove(settingsPath(folders));
        manager.removeRule("nothing");
        QCOMPARE(changes.count(), 2); // an unknown id still notifies and saves
        QCOMPARE(ids(savedSettings(folders).appInputMethodRules), (QStringList{"a", "c", "d"}));
    }

    void removingRemovesEveryRuleWithTheId() {
        FakeFolders folders;
        FakeLoginItem login;
        AppSettings stored;
        // Adding goes by id and would replace the first "a", so the duplicate has to come from a
        // stored file.
        stored.appInputMethodRules = {rule("a", "A"), rule("b", "B"), rule("a", "A again")};
        writeFile(settingsPath(folders), SettingsCodec::encode(stored));
        SettingsManager manager(folders, login);
        manager.removeRule("a");
        QCOMPARE(ids(manager.settings().appInputMethodRules), QStringList{"b"});
    }

    void everyAssignmentNotifies() {
        FakeFolders folders;
        FakeLoginItem login;
        SettingsManager manager(folders, login);
        QSignalSpy changes(&manager, &SettingsManager::settingsChanged);
        // Assigns the value the manager already holds; it is not compared with the old one, so the
        // signal is sent anyway.
        manager.setSettings(manager.settings());
        manager.setSettings(manager.settings());
        QCOMPARE(changes.count(), 2);
    }

    // The two call counts say which request reached the system, and "stored" is what must end up
    // in memory and in the file. For "on while refused" one register call is made and fails, so
    // false is stored although true was asked for.
    void launchAtLoginStoresTheRealState_data() {
        QTest::addColumn<bool>("enabledBefore");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<bool>("request");
        QTest::addColumn<int>("registerCalls");
        QTest::addColumn<int>("unregisterCalls");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QByteArray>("output");

        const QByteArray refused = "Failed to update launch at login: Operation not permitted\n";
        QTest::newRow("switch on") << false << false << true << 1 << 0 << true << QByteArray();
        QTest::newRow("switch off") << true << false << false << 0 << 1 << false << QByteArray();
        QTest::newRow("on while refused") << false << true << true << 1 << 0 << false << refused;
        QTest::newRow("off while refused") << true << true << false << 0 << 1 << true << refused;
        // The login item already has the requested state, so neither call is made.
        QTest::newRow("on when already on") << true << false << true << 0 << 0 << true << QByteArray();
        // The fake would refuse here, but it is never asked, hence no output.
        QTest::newRow("off when already off") << false << true << false << 0 << 0 << false << QByteArray();
    }
    void launchAtLoginStoresTheRealState() {
        QFETCH(bool, enabledBefore);
        QFETCH(bool, refuse);
        QFETCH(bool, request);
        QFETCH(int, registerCalls);
        QFETCH(int, unregisterCalls);
        QFETCH(bool, stored);
        QFETCH(QByteArray, output);
        FakeFolders folders;
        FakeLoginItem login;
        login.enabled = enabledBefore;
        login.refuse = refuse;
        SettingsManager manager(folders, login);
        // The toggle assigns the field first, then asks for the change.
        AppSettings toggled = manager.settings();
        toggled.launchAtLogin = request;
        // From here the stored field already equals the request, so it cannot show whether
        // anything is left to do. That has to come from the login item.
        manager.setSettings(toggled);
        QCOMPARE(printedBy([&] { manager.setLaunchAtLogin(request); }), output);
        QCOMPARE(login.registerCalls, registerCalls);
        QCOMPARE(login.unregisterCalls, unregisterCalls);
        QCOMPARE(manager.settings().launchAtLogin, stored);
        // Needed beside the next check: with no file savedSettings would return the defaults,
        // whose launchAtLogin is false, and the rows that expect false would pass without a save.
        QVERIFY(QFile::exists(settingsPath(folders)));
        QCOMPARE(savedSettings(folders).launchAtLogin, stored);
    }

    void syncSavesOnlyWhenTheStateDiffers() {
        FakeFolders folders;
        FakeLoginItem login;
        SettingsManager manager(folders, login);
        QSignalSpy changes(&manager, &SettingsManager::settingsChanged);
        // The default of false matches the disabled login item, so there is nothing to announce or
        // write.
        manager.syncLaunchAtLoginStatus();
        QCOMPARE(changes.count(), 0);
        QVERIFY(!QFile::exists(settingsPath(folders)));

        login.enabled = true; // registered from outside Tavrin
        manager.syncLaunchAtLoginStatus();
        QCOMPARE(changes.count(), 1);
        QVERIFY(manager.settings().launchAtLogin);
        QVERIFY(savedSettings(folders).launchAtLogin);

        // The states now agree, so a second sync must neither notify nor bring the file back.
        QFile::remove(settingsPath(folders));
        manager.syncLaunchAtLoginStatus();
        QCOMPARE(changes.count(), 1);
        QVERIFY(!QFile::exists(settingsPath(folders)));
    }
};

QTEST_GUILESS_MAIN(SettingsManagerTest)
#include "tst_SettingsManager.moc"
