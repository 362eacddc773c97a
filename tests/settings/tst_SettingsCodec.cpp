/*
 * Pins down the JSON form of the settings in both directions. Decoding yields either a complete
 * settings value or an error text, so the accepting tests compare the value and the rejecting ones
 * compare the exact message. Encoding is compared byte for byte or by fragments, and then decoded
 * again to show that nothing is lost. One constant holding the defaults as text serves as input,
 * as expected output and as raw material for a truncated file.
 */
#include "settings/SettingsCodec.h"

#include <QTest>

namespace {
// Builds a rule whose path follows from the id: "firefox" gives
// /usr/share/applications/firefox.desktop. The launch policy is "current" and the activation
// policy "lastUsed".
AppInputMethodRule rule(const QString& bundleId, const QString& name) {
    return {bundleId, name,
            QStringLiteral("/usr/share/applications/") + bundleId + QStringLiteral(".desktop"),
            currentPolicyValue, lastUsedPolicyValue};
}

// Keys stand in alphabetical order, the order in which Qt writes a JSON object. A new settings
// field or a changed default has to be entered here too, since the encoder is compared with this
// text byte for byte.
const QByteArray defaultsFile =
    R"({"activationInputMethod":"lastUsed","appInputMethodRules":[],"launchAtLogin":false,)"
    R"("showDockIcon":false,"showInputHUD":true,"showInputHUDOnAppActivation":false,)"
    R"("showSettingsOnLaunch":false,"startupInputMethod":"current"})";
} // namespace

// The settings.json format on its own, without files.
class SettingsCodecTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsWhatIsThereAndDefaultsTheRest_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<AppSettings>("expected");

        AppSettings defaults;
        QTest::newRow("empty object") << QByteArray("{}") << defaults;
        QTest::newRow("the defaults as written") << defaultsFile << defaults;
        // At the top level null counts as absent. Inside a rule it is an error, as the rejecting
        // rows show.
        QTest::newRow("nulls take the defaults")
            << QByteArray(R"({"showInputHUD":null,"showDockIcon":null,"startupInputMethod":null,)"
                          R"("appInputMethodRules":null})")
            << defaults;
        QTest::newRow("unknown keys are ignored")
            << QByteArray(R"({"hudScale":3,"showInputHUD":false,"extra":{"a":[1]}})") << [] {
                   AppSettings s;
                   s.showInputHUD = false;
                   return s;
               }();

        AppSettings full;
        full.launchAtLogin = true;
        full.showSettingsOnLaunch = true;
        full.showDockIcon = true;
        full.showInputHUD = false;
        full.showInputHUDOnAppActivation = true;
        full.startupInputMethod = QStringLiteral("拼音");
        full.activationInputMethod = currentPolicyValue;
        full.appInputMethodRules = {rule("org.gnome.Terminal", "Terminal"), rule("firefox", "Firefox")};
        // The input comes from the encoder itself, so this row proves only that both directions
        // agree; the written form is pinned by the encoding tests further down.
        QTest::newRow("every field") << SettingsCodec::encode(full) << full;
        // The input also spells its slash as \/, which has to come back as a plain "/p".
        QTest::newRow("rule fields beyond the five are ignored")
            << QByteArray(R"({"appInputMethodRules":[{"bundleId":"a","appName":"A","appPath":"\/p",)"
                          R"("launchInputMethod":"current","activationInputMethod":"lastUsed","icon":7}]})")
            << [] {
                   AppSettings s;
                   s.appInputMethodRules = {{"a", "A", "/p", "current", "lastUsed"}};
                   return s;
               }();
    }
    void readsWhatIsThereAndDefaultsTheRest() {
        QFETCH(QByteArray, file);
        QFETCH(AppSettings, expected);
        const Decoded<AppSettings> decoded = SettingsCodec::decode(file);
        // Stops the test with the decoder's message before the next line dereferences an empty
        // value.
        QVERIFY2(decoded.value, qPrintable(decoded.error));
        QCOMPARE(*decoded.value, expected);
    }

    void rejectsTheWholeFile_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("error");

        const QByteArray goodRule =
            R"({"bundleId":"a","appName":"A","appPath":"/p","launchInputMethod":"current",)"
            R"("activationInputMethod":"lastUsed"})";
        QTest::newRow("boolean as number")
            << QByteArray(R"({"showDockIcon":1})") << R"("showDockIcon" is not a boolean)";
        QTest::newRow("boolean as text")
            << QByteArray(R"({"showInputHUD":"true"})") << R"("showInputHUD" is not a boolean)";
        QTest::newRow("policy as number")
            << QByteArray(R"({"startupInputMethod":0})") << R"("startupInputMethod" is not a string)";
        QTest::newRow("rules as object")
            << QByteArray(R"({"appInputMethodRules":{}})") << R"("appInputMethodRules" is not an array)";
        // Rules are numbered from 1, so the bad second element is "rule 2". The good rule before
        // it is not kept: one bad rule fails the whole file.
        QTest::newRow("rule not an object")
            << QByteArray(R"({"appInputMethodRules":[)" + goodRule + R"(,"x"]})") << "rule 2: not an object";
        // An absent rule field and a field of the wrong type give different messages; the null in
        // the next row counts as the wrong type.
        QTest::newRow("rule without appPath")
            << QByteArray(
                   R"({"appInputMethodRules":[{"bundleId":"a","appName":"A","launchInputMethod":"current",)"
                   R"("activationInputMethod":"lastUsed"}]})")
            << R"(rule 1: "appPath" is missing)";
        QTest::newRow("rule with a null field")
            << QByteArray(R"({"appInputMethodRules":[{"bundleId":"a","appName":null,"appPath":"/p",)"
                          R"("launchInputMethod":"current","activationInputMethod":"lastUsed"}]})")
            << R"(rule 1: "appName" is not a string)";
        QTest::newRow("rule with a number field")
            << QByteArray(R"({"appInputMethodRules":[{"bundleId":5,"appName":"A","appPath":"/p",)"
                          R"("launchInputMethod":"current","activationInputMethod":"lastUsed"}]})")
            << R"(rule 1: "bundleId" is not a string)";
        QTest::newRow("array at the top") << QByteArray("[]") << "the top-level value is not an object";
        // A bare string fails in the parser, whereas the array above parses and is turned away by
        // the check for an object.
        QTest::newRow("text at the top")
            << QByteArray(R"("settings")") << "not valid JSON (illegal value at offset 1)";
        QTest::newRow("empty file") << QByteArray() << "not valid JSON (illegal value at offset 0)";
        // The first 40 bytes end inside the second key, just after "app, so its closing quote
        // never comes.
        QTest::newRow("cut short") << defaultsFile.left(40)
                                   << "not valid JSON (unterminated string at offset 41)";
        // The byte 0xff cannot occur in UTF-8. The 23 bytes before it are {"startupInputMethod":"
        // so offset 23, counted from zero, is the bad byte itself.
        QTest::newRow("invalid UTF-8") << QByteArray("{\"startupInputMethod\":\"\xff\"}")
                                       << "not valid JSON (invalid UTF8 string at offset 23)";
    }
    void rejectsTheWholeFile() {
        QFETCH(QByteArray, file);
        QFETCH(QString, error);
        const Decoded<AppSettings> decoded = SettingsCodec::decode(file);
        QVERIFY(!decoded.value);
        QCOMPARE(decoded.error, error);
    }

    void writesTheDefaultsCompactWithEveryKey() {
        QCOMPARE(SettingsCodec::encode(AppSettings{}), defaultsFile);
    }

    void writesSlashesEscapedAndNonAsciiAsItIs() {
        AppSettings settings;
        settings.startupInputMethod = QStringLiteral("中文 – 拼音");
        settings.appInputMethodRules = {{"org/x", "Café", "/opt/app", "current", "lastUsed"}};
        const QByteArray bytes = SettingsCodec::encode(settings);
        // The keys inside a rule are sorted as well, and each slash is written as \/ while é stays
        // as plain UTF-8.
        QVERIFY2(
            bytes.contains(R"("appInputMethodRules":[{"activationInputMethod":"lastUsed","appName":"Café",)"
                           R"("appPath":"\/opt\/app","bundleId":"org\/x","launchInputMethod":"current"}])"),
            bytes.constData());
        QVERIFY(bytes.contains(R"("startupInputMethod":"中文 – 拼音")"));
        // Compact output has no line breaks at all.
        QVERIFY(!bytes.contains('\n'));
        QCOMPARE(*SettingsCodec::decode(bytes).value, settings);
    }

    void keepsTextThatNeedsEscapes() {
        AppSettings settings;
        settings.startupInputMethod = QStringLiteral("quote \" back \\ slash / tab \t nul ") + QChar(0) +
                                      QStringLiteral(" lone ") + QChar(0xd800);
        const Decoded<AppSettings> decoded = SettingsCodec::decode(SettingsCodec::encode(settings));
        QVERIFY(decoded.value);
        QCOMPARE(decoded.value->startupInputMethod, settings.startupInputMethod);
    }
};

QTEST_GUILESS_MAIN(SettingsCodecTest)
#include "tst_SettingsCodec.moc"
