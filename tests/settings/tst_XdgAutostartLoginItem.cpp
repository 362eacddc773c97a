/*
 * Checks XdgAutostartLoginItem through the real files it leaves in a temporary config folder. init
 * points XDG_CONFIG_HOME at that folder and empties its autostart folder before each test, so the
 * tests share a place but no entries. Some tests begin with a program path and inspect the entry
 * that registerItem writes; others put an entry there by hand and ask isEnabled about it. readFile
 * and writeFile go straight to the disk, so neither depends on the class under test.
 */
#include "platform/linux/xdg/DesktopEntryGroup.h"
#include "platform/linux/xdg/XdgAutostartLoginItem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A file that cannot be opened reads as empty bytes, so a missing entry shows up as a failed
// comparison in the test that asked for it.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the parent folder first, because init has just removed the autostart folder. A failing
// QVERIFY in here marks the test as failed but returns only from this helper, not from the test
// that called it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

// Launch at login through an XDG autostart entry in a private config folder.
class XdgAutostartLoginItemTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so a row never
    // sees the entry of the row before it.
    void init() {
        QVERIFY(config_.isValid());
        // Set before the test body constructs its item, so the item finds the private folder
        // whether it reads the variable at once or later.
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        QDir(config_.filePath("autostart")).removeRecursively();
    }

    void registerWritesAnEntryAndUnregisterRemovesIt() {
        XdgAutostartLoginItem item("/usr/bin/tavrin");
        QCOMPARE(item.entryPath(), config_.filePath("autostart/app.tavrin.Tavrin.desktop"));
        QVERIFY(!item.isEnabled());
        // nullopt is success; a failure comes back as a message, as registerReportsWhyItFailed
        // shows.
        QCOMPARE(item.registerItem(), std::nullopt);
        QVERIFY(item.isEnabled());
        // Compared byte for byte, so the order of the keys, the UTF-8 translations and the final
        // line break are all part of what is checked.
        QCOMPARE(readFile(item.entryPath()),
                 QByteArray("[Desktop Entry]\n"
                            "Type=Application\n"
                            "Name=Tavrin\n"
                            "Comment=Keyboard input method and Caps Lock status\n"
                            "Comment[zh_CN]=键盘输入法与大小写状态提示\n"
                            "Comment[zh_TW]=鍵盤輸入法與大小寫狀態提示\n"
                            "Comment[ja]=キーボードの入力メソッドと Caps Lock の状態\n"
                            "Comment[ko]=키보드 입력기와 Caps Lock 상태\n"
                            "Comment[vi]=Trạng thái bộ gõ và Caps Lock của bàn phím\n"
                            "Comment[ru]=Состояние метода ввода и Caps Lock\n"
                            "Comment[uk]=Стан методу введення та Caps Lock\n"
                            "Comment[de]=Status von Eingabemethode und Feststelltaste\n"
                            "Exec=/usr/bin/tavrin\n"
                            "Icon=app.tavrin.Tavrin\n"
                            "Terminal=false\n"
                            "Categories=Utility;\n"
                            "StartupNotify=false\n"
                            "X-KDE-Wayland-Interfaces=org_kde_kwin_keystate\n"
                            "X-GNOME-Autostart-enabled=true\n"
                            "X-KDE-autostart-after=panel\n"
                            "X-LXQt-Need-Tray=true\n"));
        QCOMPARE(item.unregisterItem(), std::nullopt);
        QVERIFY(!item.isEnabled());
        QVERIFY(!QFile::exists(item.entryPath()));
        QCOMPARE(item.unregisterItem(), std::nullopt); // nothing left to remove is no failure
    }

    // Two layers of escaping lie on top of each other: the quoting of one Exec argument, then the
    // escaping of any desktop entry string. A dollar sign becomes \$ inside the quotes and then
    // \\$ in the file; one backslash becomes two and then four. The C++ literals double each
    // backslash once more.
    void execQuotesWhatTheLauncherWouldSplit_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/opt/tavrin/bin/tavrin"
                               << "/opt/tavrin/bin/tavrin";
        QTest::newRow("space") << "/opt/My Apps/tavrin"
                               << "\"/opt/My Apps/tavrin\"";
        QTest::newRow("space and quote") << "/opt/My Apps/ta\"vrin"
                                         << "\"/opt/My Apps/ta\\\\\"vrin\"";
        QTest::newRow("dollar and backtick") << "/opt/$x/`y`"
                                             << "\"/opt/\\\\$x/\\\\`y\\\\`\"";
        QTest::newRow("backslash") << "/opt/a\\b"
                                   << "\"/opt/a\\\\\\\\b\"";
        // A launcher reads % as the start of a field code, so it is doubled. That alone asks for
        // no quotes, as this row shows against the next one.
        QTest::newRow("percent") << "/opt/100%/tavrin"
                                 << "/opt/100%%/tavrin";
        QTest::newRow("percent in quotes") << "/opt/100 %/tavrin"
                                           << "\"/opt/100 %%/tavrin\"";
        // The line break becomes the two characters \n, because a real one would end the Exec
        // line. This escape belongs to the string layer alone, so its backslash is not doubled.
        QTest::newRow("newline") << "/opt/a\nb"
                                 << "\"/opt/a\\nb\"";
        QTest::newRow("non-ASCII") << "/opt/輸入/tavrin"
                                   << "/opt/輸入/tavrin";
    }
    void execQuotesWhatTheLauncherWouldSplit() {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(XdgAutostartLoginItem::execValue(program), exec);
    }

    // What a launcher makes of the written Exec line: the string escapes resolved, then the one
    // argument unquoted.
    void registeredEntryStartsTheProgramWhereverItIs_data() {
        // $HOME is here the literal name of a folder and has to reach the launcher unexpanded.
        QTest::addColumn<QString>("program");
        QTest::addColumn<QByteArray>("execLine");
        QTest::newRow("space") << "/opt/My Apps/tavrin" << QByteArray("Exec=\"/opt/My Apps/tavrin\"");
        QTest::newRow("quote") << "/opt/ta\"vrin" << QByteArray("Exec=\"/opt/ta\\\\\"vrin\"");
        QTest::newRow("dollar") << "/opt/$HOME/tavrin" << QByteArray("Exec=\"/opt/\\\\$HOME/tavrin\"");
        QTest::newRow("backslash") << "/opt/a\\b/tavrin" << QByteArray("Exec=\"/opt/a\\\\\\\\b/tavrin\"");
    }
    void registeredEntryStartsTheProgramWhereverItIs() {
        QFETCH(QString, program);
        QFETCH(QByteArray, execLine);
        XdgAutostartLoginItem item(program);
        QCOMPARE(item.registerItem(), std::nullopt);
        const QByteArray entry = readFile(item.entryPath());
        // Matching a whole line, not a part of the text, also catches anything extra before or
        // after the value. The entry is printed if the match fails.
        QVERIFY2(entry.split('\n').contains(execLine), entry.constData());

        // Parsing has to undo the string layer: four backslashes in the file arrive in exec as
        // two, which is what the loop below expects.
        const std::optional<DesktopEntryGroup> group = DesktopEntryGroup::parse(entry);
        QVERIFY(group);
        const std::optional<QString> exec = group->value(QStringLiteral("Exec"));
        // Each row needs quotes. The size check stops a lone quote from passing as both the
        // opening and the closing one.
        QVERIFY(exec && exec->size() >= 2 && exec->startsWith(u'"') && exec->endsWith(u'"'));
        QString launched;
        for (qsizetype i = 1; i < exec->size() - 1; ++i) {
            // Undoes the quoting layer: a backslash is dropped and the character after it taken as
            // it is, so a\\b gives a\b.
            if (exec->at(i) == u'\\')
                ++i;
            launched += exec->at(i);
        }
        QCOMPARE(launched, program);
    }

    void relativeProgramPathIsMadeAbsolute() {
        XdgAutostartLoginItem item("bin/tavrin");
        QCOMPARE(item.registerItem(), std::nullopt);
        // The path is resolved against the current folder, since a session starting the entry at
        // login need not run in the same one. The closing line break in the expected bytes rules
        // out anything after the path.
        QVERIFY(readFile(item.entryPath())
                    .contains(QByteArray("Exec=" + QDir::current().filePath("bin/tavrin").toUtf8() + "\n")));
    }

    void entriesSwitchedOffElsewhereAreNotEnabled_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("enabled");
        // The head carries neither switch, so the plain row shows that an entry without them
        // counts as enabled.
        const QByteArray head = "[Desktop Entry]\nType=Application\nExec=tavrin\n";
        QTest::newRow("plain") << head << true;
        QTest::newRow("hidden") << head + "Hidden=true\n" << false;
        QTest::newRow("hidden with spaces") << head + "Hidden = true\n" << false;
        QTest::newRow("not hidden") << head + "Hidden=false\n" << true;
        QTest::newRow("GNOME switch off") << head + "X-GNOME-Autostart-enabled=false\n" << false;
        QTest::newRow("GNOME switch on") << head + "X-GNOME-Autostart-enabled=true\n" << true;
        // Only keys of the [Desktop Entry] group count; the same key under an action says nothing
        // about starting at login.
        QTest::newRow("key in another group") << head + "[Desktop Action x]\nHidden=true\n" << true;
        QTest::newRow("commented out") << head + "#Hidden=true\n" << true;
    }
    void entriesSwitchedOffElsewhereAreNotEnabled() {
        QFETCH(QByteArray, entry);
        QFETCH(bool, enabled);
        XdgAutostartLoginItem item("/usr/bin/tavrin");
        writeFile(item.entryPath(), entry);
        QCOMPARE(item.isEnabled(), enabled);
    }

    void registerReplacesAnEntrySwitchedOff() {
        XdgAutostartLoginItem item("/usr/bin/tavrin");
        // Registering has to replace the whole entry: a Hidden=true that survived would keep
        // isEnabled false.
        writeFile(item.entryPath(), "[Desktop Entry]\nHidden=true\n");
        QCOMPARE(item.registerItem(), std::nullopt);
        QVERIFY(item.isEnabled());
    }

    void registerReportsWhyItFailed() {
        // A plain file under the folder's name makes creating the folder fail whatever the user's
        // permissions are, so this works for root as well.
        writeFile(config_.filePath("autostart"), "a file where the folder should be");
        XdgAutostartLoginItem item("/usr/bin/tavrin");
        QCOMPARE(item.registerItem(), "cannot create the folder " + config_.filePath("autostart"));
        QVERIFY(!item.isEnabled());
        // init clears a folder of this name but not a plain file, which would block later tests.
        QFile::remove(config_.filePath("autostart"));
    }

private:
    // One folder for the whole run, deleted with its contents when the test object is destroyed.
    QTemporaryDir config_;
};

QTEST_GUILESS_MAIN(XdgAutostartLoginItemTest)
#include "tst_XdgAutostartLoginItem.moc"
