/*
 * Checks a settings store kept in an INI file, first by itself and then as the source of the HUD
 * preferences. A test either writes through one store and reads back with a second on the same
 * path, or lays down a file by hand and opens the store on it. Apart from the path test, each
 * works in a temporary folder of its own, so no file carries over to the next.
 */
#include "platform/linux/xdg/QSettingsUserDefaults.h"
#include "settings/HUDPreferences.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The file closes on return, so the bytes are on disk before a store opens the path. The folder
// must already exist.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

// The INI-backed preferences read like the platform's key-value store.
class QSettingsUserDefaultsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void livesInTheConfigFolder() {
        qputenv("XDG_CONFIG_HOME", "/xdg/config");
        QCOMPARE(QSettingsUserDefaults::standardFilePath(), QStringLiteral("/xdg/config/Tavrin/Tavrin.conf"));
    }

    void unwrittenKeysReadAsNothing() {
        QTemporaryDir dir;
        const QSettingsUserDefaults defaults(dir.filePath("Tavrin/Tavrin.conf"));
        // A missing number reads as 0.0, just like a stored zero; containsKey is what tells the
        // two apart.
        QCOMPARE(defaults.doubleForKey("hudScale"), 0.0);
        QCOMPARE(defaults.stringForKey("hudPosition"), std::nullopt);
        QVERIFY(!defaults.boolForKey("hasPresentedInitialSettings"));
        QVERIFY(!defaults.containsKey("hudBackgroundOpacity"));
    }

    void writesReachTheFileAtOnceAndAreAnnounced() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Tavrin/Tavrin.conf");
        QSettingsUserDefaults defaults(path);
        QSignalSpy changes(&defaults, &UserDefaults::valueChanged);
        defaults.setDouble("hudScale", 1.5);
        // The comma matters: a bare comma in INI text splits a value into a list, so this string
        // survives only if the store quotes it.
        defaults.setString("hudPosition", "topLeft, or so");
        defaults.setBool("hasPresentedInitialSettings", true);
        // One signal for each write, carrying the key as its first argument.
        QCOMPARE(changes.count(), 3);
        QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral("hudScale"));

        const QSettingsUserDefaults reread(path); // what a second process would see
        QCOMPARE(reread.doubleForKey("hudScale"), 1.5);
        QCOMPARE(reread.stringForKey("hudPosition"), QStringLiteral("topLeft, or so"));
        QVERIFY(reread.boolForKey("hasPresentedInitialSettings"));
        QVERIFY(reread.containsKey("hudScale"));
    }

    void handEditedValuesReadSafely_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<double>("asDouble");
        QTest::addColumn<std::optional<QString>>("asString");

        QTest::newRow("number") << QByteArray("v=2.5") << 2.5 << std::optional<QString>("2.5");
        QTest::newRow("word") << QByteArray("v=large") << 0.0 << std::optional<QString>("large");
        QTest::newRow("empty") << QByteArray("v=") << 0.0 << std::optional<QString>("");
        // The unquoted comma makes this a list, so it has no string form and reads as nothing, yet
        // the key still counts as present.
        QTest::newRow("unquoted list") << QByteArray("v=a, b") << 0.0 << std::optional<QString>();
    }
    void handEditedValuesReadSafely() {
        QFETCH(QByteArray, line);
        QFETCH(double, asDouble);
        QFETCH(std::optional<QString>, asString);
        QTemporaryDir dir;
        writeFile(dir.filePath("Tavrin.conf"), "[General]\n" + line + "\n");
        const QSettingsUserDefaults defaults(dir.filePath("Tavrin.conf"));
        QCOMPARE(defaults.doubleForKey("v"), asDouble);
        QCOMPARE(defaults.stringForKey("v"), asString);
        QVERIFY(defaults.containsKey("v"));
    }

    void hudPreferencesReadThroughTheStore() {
        QTemporaryDir dir;
        // Mixes values that can be used with ones that cannot: a size of 0, an infinite duration
        // and an opacity of 0.05 come back as 28.8, 2.0 and 0.2, while 1.2 passes unchanged. The
        // text colour has no key at all and reads as white.
        writeFile(dir.filePath("Tavrin.conf"),
                  "[General]\nhudScale=1.2\nhudFontSize=0\nhudDuration=inf\nhudPosition=topRight\n"
                  "hudBackgroundOpacity=0.05\n");
        const QSettingsUserDefaults defaults(dir.filePath("Tavrin.conf"));
        const HUDPreferences preferences(defaults);
        QCOMPARE(preferences.scale(), 1.2);
        QCOMPARE(preferences.fontSize(), 28.8);
        QCOMPARE(preferences.duration(), 2.0);
        QCOMPARE(preferences.position(), HUDPosition::topRight);
        QCOMPARE(preferences.backgroundOpacity(), 0.2);
        QCOMPARE(preferences.textColor(), HUDTextColor::white);
    }
};

// Runs under a QCoreApplication, so no display is needed. The moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(QSettingsUserDefaultsTest)
#include "tst_QSettingsUserDefaults.moc"
