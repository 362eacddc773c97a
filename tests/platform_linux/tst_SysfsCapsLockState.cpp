/*
 * Tests how Caps Lock is read from LED folders, with temporary folders in place of sysfs. Each LED
 * is a folder holding a brightness file, reached directly or through a link, and
 * SysfsCapsLockState gets the parent folder. Caps Lock counts as on when at least one LED named
 * for it has a brightness above zero; a missing folder, a dead link or text that is no number
 * counts as off.
 */
#include "platform/linux/sysfs/SysfsCapsLockState.h"

#include <QtTest>

class TestSysfsCapsLockState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void isCapsLockOn_data() {
        QTest::addColumn<QStringList>("leds"); // "<led name>=<brightness>"
        QTest::addColumn<bool>("expected");
        QTest::newRow("no LEDs") << QStringList() << false;
        QTest::newRow("off") << QStringList{"input3::capslock=0"} << false;
        QTest::newRow("on") << QStringList{"input3::capslock=1"} << true;
        // A lit LED need not read 1, and the value may end with a newline, so 255 plus a newline
        // must still count as on.
        QTest::newRow("full brightness") << QStringList{"input3::capslock=255\n"} << true;
        QTest::newRow("only Num Lock on") << QStringList{"input3::numlock=1", "input3::capslock=0"} << false;
        QTest::newRow("second keyboard on")
            << QStringList{"input3::capslock=0", "input9::capslock=1"} << true;
        QTest::newRow("unreadable value") << QStringList{"input3::capslock=garbage"} << false;
        // The name has to end at capslock: a match on the beginning of that word would take this
        // LED too.
        QTest::newRow("scroll lock named like caps") << QStringList{"input3::capslockish=1"} << false;
    }

    void isCapsLockOn() {
        QFETCH(QStringList, leds);
        QFETCH(bool, expected);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        for (const QString& led : leds) {
            // Splits at the equals sign: input3::capslock=1 gives the folder input3::capslock and
            // the content 1.
            const QString name = led.section(QLatin1Char('='), 0, 0);
            QVERIFY(QDir(folder.path()).mkpath(name));
            QFile brightness(folder.filePath(name + QStringLiteral("/brightness")));
            QVERIFY(brightness.open(QIODevice::WriteOnly));
            brightness.write(led.section(QLatin1Char('='), 1).toUtf8());
        }
        QCOMPARE(SysfsCapsLockState(folder.path()).isCapsLockOn(), expected);
    }

    // In sysfs each LED is a symbolic link to its device's folder.
    void ledReachedThroughALink() {
        QTemporaryDir devices, leds;
        QVERIFY(devices.isValid() && leds.isValid());
        QVERIFY(QDir(devices.path()).mkpath(QStringLiteral("input3::capslock")));
        QFile brightness(devices.filePath(QStringLiteral("input3::capslock/brightness")));
        QVERIFY(brightness.open(QIODevice::WriteOnly));
        brightness.write("1\n");
        // Until it is closed the text may sit in QFile's buffer, and the reader would find an
        // empty file.
        brightness.close();
        QVERIFY(QFile::link(devices.filePath(QStringLiteral("input3::capslock")),
                            leds.filePath(QStringLiteral("input3::capslock"))));
        QVERIFY(SysfsCapsLockState(leds.path()).isCapsLockOn());
    }

    // Unplugging a keyboard removes its LED, or leaves a link to a device that is gone while the
    // reader runs; the same reader then goes by the keyboards that are left.
    void keyboardUnpluggedWhileRunning() {
        QTemporaryDir devices, leds;
        QVERIFY(devices.isValid() && leds.isValid());
        for (const char* led : {"input3::capslock", "input9::capslock"}) {
            QVERIFY(QDir(devices.path()).mkpath(QString::fromLatin1(led)));
            QFile brightness(devices.filePath(QString::fromLatin1(led) + QStringLiteral("/brightness")));
            QVERIFY(brightness.open(QIODevice::WriteOnly));
            // Just the first keyboard is lit, so taking it away must change the answer.
            brightness.write(qstrcmp(led, "input3::capslock") == 0 ? "1\n" : "0\n");
            brightness.close();
            QVERIFY(QFile::link(devices.filePath(QString::fromLatin1(led)),
                                leds.filePath(QString::fromLatin1(led))));
        }
        // One reader serves all three readings, so an answer kept from an earlier one would fail
        // the test.
        const SysfsCapsLockState state(leds.path());
        QVERIFY(state.isCapsLockOn());

        // Removes the device folder and leaves its link in leds pointing at nothing; the dark
        // input9 then decides.
        QVERIFY(QDir(devices.filePath(QStringLiteral("input3::capslock"))).removeRecursively());
        QVERIFY(!state.isCapsLockOn());

        // Opening for writing empties the file first, so 0 becomes 1 and the remaining keyboard
        // turns the answer on again.
        QFile brightness(devices.filePath(QStringLiteral("input9::capslock/brightness")));
        QVERIFY(brightness.open(QIODevice::WriteOnly));
        brightness.write("1\n");
        brightness.close();
        QVERIFY(state.isCapsLockOn());
    }

    void missingFolderIsOff() {
        QVERIFY(!SysfsCapsLockState(QStringLiteral("/nonexistent/leds")).isCapsLockOn());
    }
};

QTEST_GUILESS_MAIN(TestSysfsCapsLockState)
#include "tst_SysfsCapsLockState.moc"
