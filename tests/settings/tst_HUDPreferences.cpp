/*
 * Pins down how stored display preferences turn into the values the HUD uses. Each data function
 * lists store contents with the expected readings; the matching test puts them into a fake store,
 * builds the preferences on top of it and compares. Numbers pass through fallbacks and limits, and
 * the font size is also multiplied by the scale, while position and colour are words that must
 * match a known case exactly. Later tests cover the lists of cases behind those words, their
 * titles and translations, and that values are read from the store on every call.
 */
#include "fakes/FakeUserDefaults.h"
#include "fakes/MarkingTranslator.h"
#include "settings/HUDPreferences.h"

#include <QTest>
#include <limits>

// Lets a range travel through a test data column, as slidersRangesHoldTheirDefaults_data() needs.
Q_DECLARE_METATYPE(HUDNumberRange)

// What the HUD uses for what is (or is not) in the store.
class HUDPreferencesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsStoredValuesWithFallbacks_data() {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("scale");
        // The size after scaling, not the stored one.
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<double>("opacity");

        QTest::newRow("fresh store") << QVariantMap{} << 2.0 << 1.0 << 24.0 << 0.46;
        // The stored size 20 times the scale 1.1 gives the expected 22.
        QTest::newRow("stored values") << QVariantMap{{"hudDuration", 3.0},
                                                      {"hudScale", 1.1},
                                                      {"hudFontSize", 20.0},
                                                      {"hudBackgroundOpacity", 0.7}}
                                       << 3.0 << 1.1 << 22.0 << 0.7;
        // The replaced scale is also the one used for the font: 30 times 1 stays 30, where the
        // stored 0 would have given a size of 0.
        QTest::newRow("zero scale is 1")
            << QVariantMap{{"hudScale", 0.0}, {"hudFontSize", 30.0}} << 2.0 << 1.0 << 30.0 << 0.46;
        QTest::newRow("negative scale is 1") << QVariantMap{{"hudScale", -2.0}} << 2.0 << 1.0 << 24.0 << 0.46;
        // No size is stored, so the fallback is scaled: 24 times 0.75 is 18.
        QTest::newRow("font size scales") << QVariantMap{{"hudScale", 0.75}} << 2.0 << 0.75 << 18.0 << 0.46;
        QTest::newRow("zero font size falls back to 24, not 22")
            << QVariantMap{{"hudFontSize", 0.0}} << 2.0 << 1.0 << 24.0 << 0.46;
        QTest::newRow("zero duration is 2")
            << QVariantMap{{"hudDuration", 0.0}} << 2.0 << 1.0 << 24.0 << 0.46;
        QTest::newRow("negative duration is 2")
            << QVariantMap{{"hudDuration", -1.0}} << 2.0 << 1.0 << 24.0 << 0.46;
        QTest::newRow("opacity below the floor")
            << QVariantMap{{"hudBackgroundOpacity", 0.05}} << 2.0 << 1.0 << 24.0 << 0.2;
        QTest::newRow("opacity above 1")
            << QVariantMap{{"hudBackgroundOpacity", 1.5}} << 2.0 << 1.0 << 24.0 << 1.0;
        // A stored 0 counts as a value and is raised to the floor of 0.2; only a missing key gives
        // 0.46.
        QTest::newRow("opacity written as 0 is the floor, not the default")
            << QVariantMap{{"hudBackgroundOpacity", 0.0}} << 2.0 << 1.0 << 24.0 << 0.2;
        // Text that is no number reads as 0 and then meets the same floor. This differs from a
        // stored NaN in the next row, which gives the default.
        QTest::newRow("opacity unreadable reads 0")
            << QVariantMap{{"hudBackgroundOpacity", "dim"}} << 2.0 << 1.0 << 24.0 << 0.2;
        QTest::newRow("opacity not a number is the default")
            << QVariantMap{{"hudBackgroundOpacity", qQNaN()}} << 2.0 << 1.0 << 24.0 << 0.46;
        // The text "3" is converted and used. "wide" converts to 0, which the scale then replaces
        // with 1 like any other zero.
        QTest::newRow("doubles stored as text")
            << QVariantMap{{"hudDuration", "3"}, {"hudScale", "wide"}} << 3.0 << 1.0 << 24.0 << 0.46;
    }
    void readsStoredValuesWithFallbacks() {
        QFETCH(QVariantMap, stored);
        QFETCH(double, duration);
        QFETCH(double, scale);
        QFETCH(double, fontSize);
        QFETCH(double, opacity);
        FakeUserDefaults defaults;
        defaults.values = stored;
        const HUDPreferences preferences(defaults);
        QCOMPARE(preferences.duration(), duration);
        QCOMPARE(preferences.scale(), scale);
        // QCOMPARE allows doubles a tiny relative difference, so a product such as 20 times 1.1
        // need not be exactly 22.
        QCOMPARE(preferences.fontSize(), fontSize);
        QCOMPARE(preferences.backgroundOpacity(), opacity);
    }

    // Any finite positive number is used as stored, beyond the sliders' ranges too (0.5 s, twice the
    // size); only what cannot be drawn is replaced: what is not a finite number reads as the default,
    // and a number too large for a screen or for the HUD's sizes and timers as the largest one drawn.
    // The opacity alone keeps its floor and ceiling.
    void handEditedNumbersAreUsedUntilTheyCannotBeDrawn_data() {
        QTest::addColumn<QString>("key");
        // A QVariant, because the same key is tried with real numbers and with text.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("expected");

        // What the shared rows need to know about one key: the reading for unusable values, the
        // cap, and one usable value on each side of the slider's range.
        struct Number {
            const char* key;
            double fallback, largest, belowSlider, aboveSlider;
        };
        // The font size reads 24 when unusable although the pane shows 22 (see HUDPreferences::fontSize).
        const Number numbers[] = {{"hudDuration", 2, HUDPreferences::largestDuration, 0.5, 90},
                                  {"hudScale", 1, HUDPreferences::largestScale, 0.3, 2},
                                  {"hudFontSize", 24, HUDPreferences::largestFontSize, 6, 40}};
        for (const Number& number : numbers) {
            // Names each row after its key and case, such as "hudScale inf", which keeps the names
            // apart although every key runs through the same list.
            const auto row = [&](const char* what, const QVariant& stored, double expected) {
                QTest::addRow("%s %s", number.key, what) << number.key << stored << expected;
            };
            row("inf", qInf(), number.fallback);
            row("-inf", -qInf(), number.fallback);
            row("nan", qQNaN(), number.fallback);
            // Qt's conversion from text accepts "inf" and "nan", so a value must be checked for
            // being finite after it is converted, not before.
            row("inf as text", "inf", number.fallback);
            row("nan as text", "nan", number.fallback);
            row("negative", -5.0, number.fallback);
            // Stored and expected are the same here and in the next row: a scale of 0.3 or 2 comes
            // back unchanged, as the slider's range is no limit for reading.
            row("below the slider", number.belowSlider, number.belowSlider);
            row("above the slider", number.aboveSlider, number.aboveSlider);
            // The smallest double above zero shows that the limit is zero itself and not some
            // small threshold.
            row("smallest positive", std::numeric_limits<double>::denorm_min(),
                std::numeric_limits<double>::denorm_min());
            row("largest drawn", number.largest, number.largest);
            // One per cent over the cap is far more than the difference QCOMPARE forgives, so a
            // value let through uncapped would fail.
            row("just above the largest", number.largest * 1.01, number.largest);
            row("1e10 as text", "1e10", number.largest);
            row("largest double", std::numeric_limits<double>::max(), number.largest);
        }
        // The opacity has its own rows because it treats bad numbers differently: -5 gives the
        // floor of 0.2 where the other keys give their fallback, and the smallest positive number
        // is raised instead of kept. Only what is not finite gives the default of 0.46.
        const auto opacity = [](const char* what, const QVariant& stored, double expected) {
            QTest::addRow("hudBackgroundOpacity %s", what) << "hudBackgroundOpacity" << stored << expected;
        };
        opacity("inf", qInf(), 0.46);
        opacity("nan as text", "nan", 0.46);
        opacity("negative", -5.0, 0.2);
        opacity("smallest positive", std::numeric_limits<double>::denorm_min(), 0.2);
        opacity("1e10", 1e10, 1.0);
    }
    void handEditedNumbersAreUsedUntilTheyCannotBeDrawn() {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(double, expected);
        FakeUserDefaults defaults;
        // Just one key is stored, so the font size is read at a scale of 1 and its expected values
        // need no multiplication.
        defaults.values = {{key, stored}};
        const HUDPreferences preferences(defaults);
        // Picks the reader that belongs to the key. Whatever is not one of the first three is read
        // as the opacity, so a new key needs its own branch here.
        const double read = key == HUDPreferences::durationKey   ? preferences.duration()
                            : key == HUDPreferences::scaleKey    ? preferences.scale()
                            : key == HUDPreferences::fontSizeKey ? preferences.fontSize()
                                                                 : preferences.backgroundOpacity();
        QCOMPARE(read, expected);
    }

    void slidersRangesHoldTheirDefaults_data() {
        QTest::addColumn<HUDNumberRange>("range");
        QTest::addColumn<double>("fallback");
        QTest::newRow("duration") << HUDPreferences::durationRange << HUDPreferences::defaultDuration;
        QTest::newRow("scale") << HUDPreferences::scaleRange << HUDPreferences::defaultScale;
        QTest::newRow("font size") << HUDPreferences::fontSizeRange << HUDPreferences::defaultFontSize;
        QTest::newRow("opacity") << HUDPreferences::backgroundOpacityRange
                                 << HUDPreferences::defaultBackgroundOpacity;
    }
    void slidersRangesHoldTheirDefaults() {
        QFETCH(HUDNumberRange, range);
        QFETCH(double, fallback);
        // A slider that reached 0 could store a number that reads back as something else: the
        // default, or for the opacity the floor.
        QVERIFY(range.minimum > 0);
        // Both ends count as inside, so a default may sit on the edge of its range.
        QVERIFY(range.minimum <= fallback && fallback <= range.maximum);
    }

    void readsPositionAndColour_data() {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<HUDPosition>("position");
        QTest::addColumn<HUDTextColor>("color");

        QTest::newRow("fresh store") << QVariantMap{} << HUDPosition::bottomCenter << HUDTextColor::white;
        QTest::newRow("stored") << QVariantMap{{"hudPosition", "topRight"}, {"hudTextColor", "cyan"}}
                                << HUDPosition::topRight << HUDTextColor::cyan;
        QTest::newRow("unknown words") << QVariantMap{{"hudPosition", "middle"}, {"hudTextColor", "purple"}}
                                       << HUDPosition::bottomCenter << HUDTextColor::white;
        // Matching is by exact letters: "TopLeft" is not "topLeft" and falls back like an unknown
        // word.
        QTest::newRow("other letter case")
            << QVariantMap{{"hudPosition", "TopLeft"}, {"hudTextColor", "Black"}} << HUDPosition::bottomCenter
            << HUDTextColor::white;
        QTest::newRow("empty") << QVariantMap{{"hudPosition", ""}, {"hudTextColor", ""}}
                               << HUDPosition::bottomCenter << HUDTextColor::white;
        // A number or a boolean in place of a word must end in the default too, not in an error or
        // in a case picked by its index.
        QTest::newRow("not strings") << QVariantMap{{"hudPosition", 3.0}, {"hudTextColor", true}}
                                     << HUDPosition::bottomCenter << HUDTextColor::white;
    }
    void readsPositionAndColour() {
        QFETCH(QVariantMap, stored);
        QFETCH(HUDPosition, position);
        QFETCH(HUDTextColor, color);
        FakeUserDefaults defaults;
        defaults.values = stored;
        const HUDPreferences preferences(defaults);
        QCOMPARE(preferences.position(), position);
        QCOMPARE(preferences.textColor(), color);
    }

    void readsAfreshOnEveryCall() {
        FakeUserDefaults defaults;
        const HUDPreferences preferences(defaults);
        QCOMPARE(preferences.duration(), 2.0);
        // The store changes after the preferences were built. The new values must show through the
        // same object, so it may not keep copies of what it read.
        defaults.setDouble(HUDPreferences::durationKey, 4.0);
        defaults.setString(HUDPreferences::positionKey, QStringLiteral("center"));
        QCOMPARE(preferences.duration(), 4.0);
        QCOMPARE(preferences.position(), HUDPosition::center);
    }

    void positionsListTheirCasesInPickerOrder() {
        const QList<HUDPosition> all = HUDPositions::allCases();
        QStringList raws, titles;
        for (const HUDPosition position : all) {
            raws << HUDPositions::rawValue(position);
            titles << HUDPositions::title(position);
            // Every case must survive the way to its stored word and back, or a saved choice would
            // be lost on the next read.
            QCOMPARE(HUDPositions::fromRawValue(HUDPositions::rawValue(position)), position);
        }
        // These words are what the store holds. Changing one would make choices saved under the
        // old word read as bottomCenter.
        QCOMPARE(raws, (QStringList{"topLeft", "topCenter", "topRight", "center", "bottomLeft",
                                    "bottomCenter", "bottomRight"}));
        // No translator is installed here, so the titles are the source texts themselves.
        QCOMPARE(titles, (QStringList{"左上", "顶部居中", "右上", "屏幕居中", "左下", "底部居中", "右下"}));
    }

    void coloursListTheirCasesWithTitlesAndColours() {
        const QList<HUDTextColor> all = HUDTextColors::allCases();
        QStringList raws, titles;
        QList<QColor> colors;
        for (const HUDTextColor color : all) {
            raws << HUDTextColors::rawValue(color);
            titles << HUDTextColors::title(color);
            colors << HUDTextColors::color(color);
            QCOMPARE(HUDTextColors::fromRawValue(HUDTextColors::rawValue(color)), color);
        }
        // The order counts as well as the words, since the lists are compared item by item.
        QCOMPARE(raws, (QStringList{"white", "black", "cyan", "green", "yellow"}));
        QCOMPARE(titles, (QStringList{"白色", "黑色", "青色", "绿色", "黄色"}));
        // QColor rounds each channel when it stores it, so the expected colours are built from
        // floats by the same call instead of being compared as numbers.
        const QList<QColor> expected{QColor::fromRgbF(1, 1, 1), QColor::fromRgbF(0.12f, 0.12f, 0.12f),
                                     QColor::fromRgbF(0.45f, 0.92f, 1), QColor::fromRgbF(0.56f, 0.95f, 0.68f),
                                     QColor::fromRgbF(1, 0.88f, 0.42f)};
        QCOMPARE(colors, expected);
        for (const QColor& color : colors)
            QCOMPARE(color.alphaF(), 1.0f);
    }

    void titlesGoThroughTheTranslationTable() {
        MarkingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        const QString position = HUDPositions::title(HUDPosition::bottomCenter);
        const QString color = HUDTextColors::title(HUDTextColor::yellow);
        // The titles were fetched while the translator was installed. Test functions run in the
        // order they are declared, so the two tests above have already asked for the same titles
        // untranslated; a title remembered from the first call would fail below.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(position, MarkingTranslator::marked("底部居中"));
        QCOMPARE(color, MarkingTranslator::marked("黄色"));
    }
};

// Creates a QCoreApplication without a GUI, which is enough for installing translators and for
// QColor.
QTEST_GUILESS_MAIN(HUDPreferencesTest)
#include "tst_HUDPreferences.moc"
