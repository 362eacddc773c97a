/*
 * Pins down the JSON form of the remembered input methods, keyed by app. Two shapes are read: an
 * object with a name and an optional source id for each app, or a plain name for each app. Only
 * the object shape is written. A file has to fit one shape throughout, and when it fits neither,
 * the error is the one that the plain shape gives.
 */
#include "settings/TrackerCodec.h"

#include <QTest>

using Memory = TrackerCodec::Memory;

namespace {
// Without a second argument the source id is absent, which is how both plain names and objects
// lacking the id are read.
SavedInputMethod named(const QString& name, std::optional<QString> sourceID = std::nullopt) {
    return {name, std::move(sourceID)};
}
} // namespace

// The appIMTracker.json format on its own, without files.
class TrackerCodecTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsBothForms_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Memory>("expected");

        QTest::newRow("empty") << QByteArray("{}") << Memory{};
        // The j in the raw string delimiter is needed because the text contains )" after "(US",
        // which would end an ordinary raw string there.
        QTest::newRow("objects") << QByteArray(R"({"firefox":{"name":"拼音","sourceID":"fcitx:pinyin"},)"
                                               R"j("code":{"name":"English (US)"}})j")
                                 << Memory{{"firefox", named("拼音", "fcitx:pinyin")},
                                           {"code", named("English (US)")}};
        // A null id equals a missing one and is not an error.
        QTest::newRow("null sourceID is absent")
            << QByteArray(R"({"a":{"name":"A","sourceID":null}})") << Memory{{"a", named("A")}};
        QTest::newRow("other keys ignored")
            << QByteArray(R"({"a":{"name":"A","since":3,"sourceID":"xkb:us"}})")
            << Memory{{"a", named("A", "xkb:us")}};
        QTest::newRow("plain names") << QByteArray(R"j({"a":"拼音","b\/c":"English (US)"})j")
                                     << Memory{{"a", named("拼音")}, {"b/c", named("English (US)")}};
    }
    void readsBothForms() {
        QFETCH(QByteArray, file);
        QFETCH(Memory, expected);
        const Decoded<Memory> decoded = TrackerCodec::decode(file);
        QVERIFY2(decoded.value, qPrintable(decoded.error));
        QCOMPARE(*decoded.value, expected);
    }

    void rejectsWithTheErrorOfTheNamesForm_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("error");

        // Here "a" is an object, but the message still says it is not a string: the object shape
        // failed for lack of a name, and the plain shape was then judged.
        QTest::newRow("entry without name")
            << QByteArray(R"({"a":{"sourceID":"xkb:us"}})") << R"("a" is not a string)";
        QTest::newRow("name not a string") << QByteArray(R"({"a":{"name":5}})") << R"("a" is not a string)";
        QTest::newRow("sourceID not a string")
            << QByteArray(R"({"a":{"name":"A","sourceID":1}})") << R"("a" is not a string)";
        // Each entry would be fine in a file of its own kind. Read as plain names, "a" passes and
        // "b" is the first that does not, so "b" is named.
        QTest::newRow("forms mixed") << QByteArray(R"({"a":"A","b":{"name":"B"}})")
                                     << R"("b" is not a string)";
        QTest::newRow("number value") << QByteArray(R"({"a":1})") << R"("a" is not a string)";
        QTest::newRow("array") << QByteArray(R"(["a"])") << "the top-level value is not an object";
        QTest::newRow("not JSON") << QByteArray("a=b") << "not valid JSON (illegal value at offset 1)";
        QTest::newRow("empty file") << QByteArray() << "not valid JSON (illegal value at offset 0)";
    }
    void rejectsWithTheErrorOfTheNamesForm() {
        QFETCH(QByteArray, file);
        QFETCH(QString, error);
        const Decoded<Memory> decoded = TrackerCodec::decode(file);
        QVERIFY(!decoded.value);
        QCOMPARE(decoded.error, error);
    }

    void writesObjectsWithTheIdOnlyWhenKnown() {
        const Memory memory{{"org.gnome/x", named("拼音", "fcitx:pinyin")}, {"code", named("English (US)")}};
        // Entries come out sorted by key, "code" first although it was given second, and without
        // an id the sourceID key is left out rather than written as null.
        QCOMPARE(
            TrackerCodec::encode(memory),
            QByteArray(
                R"j({"code":{"name":"English (US)"},"org.gnome\/x":{"name":"拼音","sourceID":"fcitx:pinyin"}})j"));
        QCOMPARE(TrackerCodec::encode(Memory{}), QByteArray("{}"));
    }
};

QTEST_GUILESS_MAIN(TrackerCodecTest)
#include "tst_TrackerCodec.moc"
