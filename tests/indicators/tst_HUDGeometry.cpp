/*
 * Checks the HUD's size, its texts and its place on the screen by feeding fixed inputs to the
 * static functions of HUDGeometry and comparing the results with values worked out by hand. Each
 * `_data` slot fills a table, and Qt Test runs the slot of the same name once per row, so most new
 * cases need only a row. The tests share no members. One of them changes the process's locale and
 * sets it back, because the texts depend on it.
 */
#include "indicators/HUDGeometry.h"

#include <QTest>
#include <clocale>
#include <cstdlib>

// QTest::addColumn and QFETCH pass these types through the meta-type system, so they are declared
// here, before the first table that uses them.
Q_DECLARE_METATYPE(HUDKind)
Q_DECLARE_METATYPE(HUDPosition)

// Sizes are estimated per user-perceived character; placement is in Qt coordinates (y downwards).
class HUDGeometryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // In these rows the HUD is 80 × scale wider than its label, and the label is held between 38 ×
    // scale and 168 × scale. `fontSize` is already scaled: font 22 at scale 2 is passed as 44.
    void widths_data() {
        QTest::addColumn<HUDKind>("kind");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("labelWidth");

        // Two ASCII characters come to 2 × 0.64 × 24 = 30.72, below the minimum of 38, so the HUD
        // is 38 + 80 = 118 wide. OFF has three, 46.08, and is not held.
        QTest::newRow("ON is held at the minimum") << HUDKind::capsLock(true) << 1.0 << 24.0 << 118.0 << 38.0;
        QTest::newRow("OFF") << HUDKind::capsLock(false) << 1.0 << 24.0 << 126.08 << 46.08;
        QTest::newRow("ABC") << HUDKind::inputMethod("ABC") << 1.0 << 24.0 << 126.08 << 46.08;
        QTest::newRow("four Chinese characters")
            << HUDKind::inputMethod(QStringLiteral("仓颉输入")) << 1.0 << 24.0 << 176.0 << 96.0;
        // 18 characters × 15.36 = 276.48, cut to 168.
        QTest::newRow("long name is held at the maximum")
            << HUDKind::inputMethod("Japanese (Kana 86)") << 1.0 << 24.0 << 248.0 << 168.0;
        QTest::newRow("scale 2, font 22: minimum") << HUDKind::capsLock(true) << 2.0 << 44.0 << 236.0 << 76.0;
        QTest::newRow("scale 2, font 22: maximum")
            << HUDKind::inputMethod("Japanese (Kana 86)") << 2.0 << 44.0 << 496.0 << 336.0;
        // The name is shown as 简体拼音, 4 × 24 = 96. The raw name has 18 ASCII characters and would
        // reach the maximum of 168 instead.
        QTest::newRow("the width is of the display name, not the raw name")
            << HUDKind::inputMethod("Pinyin (libpinyin)") << 1.0 << 24.0 << 176.0 << 96.0;
    }
    // QCOMPARE of two doubles allows a tiny relative difference, so rounding in products such as 3
    // × 0.64 × 24 does not fail a row.
    void widths() {
        QFETCH(HUDKind, kind);
        QFETCH(double, scale);
        QFETCH(double, fontSize);
        QFETCH(double, width);
        QFETCH(double, labelWidth);
        QCOMPARE(HUDGeometry::hudWidth(kind, scale, fontSize), width);
        QCOMPARE(HUDGeometry::labelWidth(kind, scale, fontSize), labelWidth);
    }

    // An ASCII character counts 0.64 of the font size and any other character a full one. The rows
    // from the combining accent on catch counting by code unit or code point: the accented e would
    // give 15.36 + 24 = 39.36 and the emoji sequence, three code points in five UTF-16 units, 72
    // or 120.
    void estimatesPerUserPerceivedCharacter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");

        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("ASCII") << "OFF" << 3 * 0.64 * 24;
        QTest::newRow("ASCII and Chinese, the space included")
            << QStringLiteral("Pinyin 拼") << 7 * 0.64 * 24 + 24;
        QTest::newRow("a letter with a combining accent is one character, not ASCII")
            << QStringLiteral("e\u0301") << 24.0;
        QTest::newRow("a surrogate pair is one character") << QStringLiteral("𠀋") << 24.0;
        QTest::newRow("an emoji sequence is one character") << QStringLiteral("👩\u200D💻") << 24.0;
        QTest::newRow("accented Latin is not ASCII") << QStringLiteral("Ä") << 24.0;
    }
    void estimatesPerUserPerceivedCharacter() {
        QFETCH(QString, text);
        QFETCH(double, width);
        QCOMPARE(HUDGeometry::estimatedTextWidth(text, 24), width);
    }

    // These are the texts whose widths are estimated above, so a changed display name can also
    // change a row of widths_data().
    void labelTexts_data() {
        QTest::addColumn<HUDKind>("kind");
        QTest::addColumn<QString>("text");

        QTest::newRow("on") << HUDKind::capsLock(true) << "ON";
        QTest::newRow("off") << HUDKind::capsLock(false) << "OFF";
        QTest::newRow("display name as it is")
            << HUDKind::inputMethod(QStringLiteral("五笔")) << QStringLiteral("五笔");
        QTest::newRow("raw name through the display-name rule")
            << HUDKind::inputMethod("Pinyin (libpinyin)") << QStringLiteral("简体拼音");
    }
    void labelTexts() {
        QFETCH(HUDKind, kind);
        QFETCH(QString, text);
        QCOMPARE(HUDGeometry::labelText(kind), text);
    }

    // The rows pin down both the special cases and their limits: "US" gives A but "USA" falls
    // through to its first letter, and "British English" gives A but "british" gives B. Pinyin is
    // found in any letter case and inside a longer name, and 双拼 gives its second character, where
    // the fallback would give 双.
    void keyCapTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");

        QTest::newRow("ABC") << "ABC"
                             << "A";
        QTest::newRow("U.S.") << "U.S."
                              << "A";
        QTest::newRow("US") << "US"
                            << "A";
        QTest::newRow("British English") << "British English"
                                         << "A";
        QTest::newRow("abc Extended") << "abc Extended"
                                      << "A";
        QTest::newRow("USA is not US") << "USA"
                                       << "U";
        QTest::newRow("pinyin") << "pinyin" << QStringLiteral("拼");
        QTest::newRow("PinYin") << "Chinese (PinYin)" << QStringLiteral("拼");
        QTest::newRow("简体拼音") << QStringLiteral("简体拼音") << QStringLiteral("拼");
        QTest::newRow("双拼") << QStringLiteral("双拼") << QStringLiteral("拼");
        QTest::newRow("五笔") << QStringLiteral("五笔") << QStringLiteral("五");
        QTest::newRow("未检测") << QStringLiteral("未检测") << QStringLiteral("未");
        QTest::newRow("日本語") << QStringLiteral("日本語") << QStringLiteral("日");
        QTest::newRow("british") << "british"
                                 << "B";
        QTest::newRow("first character, upper-cased") << "russian"
                                                      << "R";
        QTest::newRow("a leading space is kept") << " x"
                                                 << " ";
        // Taking only the first QChar would lose the accent here, and in the next row leave half a
        // surrogate pair.
        QTest::newRow("a whole grapheme") << QStringLiteral("e\u0301cole") << QStringLiteral("E\u0301");
        QTest::newRow("a whole surrogate pair") << QStringLiteral("𠀋a") << QStringLiteral("𠀋");
        QTest::newRow("empty") << QString() << QString();
    }
    void keyCapTexts() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QCOMPARE(HUDGeometry::keyCapText(name), text);
    }

    // The key cap names the layout as its label does: X11's "German" is Deutsch under German.
    void keyCapOfATranslatedLayout() {
        // gettext ignores LANGUAGE while the locale is plain "C", so another locale has to be set
        // along with it.
        setenv("LANGUAGE", "de", 1);
        std::setlocale(LC_ALL, "C.UTF-8");
        const QString german = HUDGeometry::keyCapText(QStringLiteral("German"));
        // Restored before the first QCOMPARE, since a failing one returns from the function at
        // once and would leave German on for the tests that follow.
        unsetenv("LANGUAGE");
        std::setlocale(LC_ALL, "C");
        QCOMPARE(german, QStringLiteral("D"));
        // Asked again after the restore: a translation remembered from the first call would still
        // give D.
        QCOMPARE(HUDGeometry::keyCapText(QStringLiteral("German")), QStringLiteral("G"));
    }

    void origins_data() {
        QTest::addColumn<HUDPosition>("position");
        QTest::addColumn<QRectF>("available");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QPointF>("origin");

        // A 1440 × 875 area at the origin and a 126.08 × 58 HUD.
        const QRectF laptop(0, 0, 1440, 875);
        // With a margin of 24 the right-hand x is 1440 - 126.08 - 24 = 1289.92, the centred x
        // (1440 - 126.08) / 2 = 656.96 and the bottom y 875 - 58 - 24 = 793.
        const QSizeF off(126.08, 58);
        QTest::newRow("top left") << HUDPosition::topLeft << laptop << off << QPointF(24, 24);
        QTest::newRow("top centre") << HUDPosition::topCenter << laptop << off << QPointF(656.96, 24);
        QTest::newRow("top right") << HUDPosition::topRight << laptop << off << QPointF(1289.92, 24);
        QTest::newRow("centre") << HUDPosition::center << laptop << off << QPointF(656.96, 408.5);
        QTest::newRow("bottom left") << HUDPosition::bottomLeft << laptop << off << QPointF(24, 793);
        QTest::newRow("bottom centre") << HUDPosition::bottomCenter << laptop << off << QPointF(656.96, 793);
        QTest::newRow("bottom right") << HUDPosition::bottomRight << laptop << off << QPointF(1289.92, 793);

        // A 1920 × 1080 screen less a 64-wide dock on the left and a 32-high panel on top.
        const QRectF desk(64, 32, 1856, 1048);
        // The area's own offset must be added: the centre is x = 64 + (1856 - 118) / 2 = 933 and y
        // = 32 + (1048 - 58) / 2 = 527. Centring on the whole screen would give 901 and 511.
        const QSizeF on(118, 58);
        QTest::newRow("panel: top left") << HUDPosition::topLeft << desk << on << QPointF(88, 56);
        QTest::newRow("panel: top centre") << HUDPosition::topCenter << desk << on << QPointF(933, 56);
        QTest::newRow("panel: top right") << HUDPosition::topRight << desk << on << QPointF(1778, 56);
        QTest::newRow("panel: centre of the area, not of the screen")
            << HUDPosition::center << desk << on << QPointF(933, 527);
        QTest::newRow("panel: bottom left") << HUDPosition::bottomLeft << desk << on << QPointF(88, 998);
        QTest::newRow("panel: bottom centre") << HUDPosition::bottomCenter << desk << on << QPointF(933, 998);
        QTest::newRow("panel: bottom right") << HUDPosition::bottomRight << desk << on << QPointF(1778, 998);
    }
    void origins() {
        QFETCH(HUDPosition, position);
        QFETCH(QRectF, available);
        QFETCH(QSizeF, size);
        QFETCH(QPointF, origin);
        QCOMPARE(HUDGeometry::hudOrigin(position, available, size), origin);
    }

    // A compositor placing the HUD by its anchors (the margin from each anchored edge, centred along
    // the others) puts it where hudOrigin does.
    void anchorsPlaceLikeOrigins_data() { origins_data(); }
    void anchorsPlaceLikeOrigins() {
        QFETCH(HUDPosition, position);
        QFETCH(QRectF, available);
        QFETCH(QSizeF, size);
        QFETCH(QPointF, origin);
        const Qt::Edges anchors = HUDGeometry::hudAnchors(position);
        // Opposite edges must not both be anchored. `along` below tests the low edge first and
        // would hide such a pair by ignoring the high one.
        QVERIFY(!(anchors.testFlag(Qt::LeftEdge) && anchors.testFlag(Qt::RightEdge)));
        QVERIFY(!(anchors.testFlag(Qt::TopEdge) && anchors.testFlag(Qt::BottomEdge)));
        const double margin = HUDGeometry::screenMargin;
        // Works out one coordinate from the anchors alone, as a compositor would: `low` is the
        // left or top edge, `high` the right or bottom one. For the bottom right of the panel
        // rows, x = 64 + 1856 - 118 - 24 = 1778. With neither edge anchored the HUD is centred.
        const auto along = [&](double start, double length, double extent, Qt::Edge low, Qt::Edge high) {
            if (anchors.testFlag(low))
                return start + margin;
            if (anchors.testFlag(high))
                return start + length - extent - margin;
            return start + (length - extent) / 2;
        };
        QCOMPARE(
            QPointF(along(available.left(), available.width(), size.width(), Qt::LeftEdge, Qt::RightEdge),
                    along(available.top(), available.height(), size.height(), Qt::TopEdge, Qt::BottomEdge)),
            origin);
    }
};

// The functions under test only calculate, so a QCoreApplication is enough and the test runs
// without a display.
QTEST_GUILESS_MAIN(HUDGeometryTest)
#include "tst_HUDGeometry.moc"
