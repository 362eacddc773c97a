/*
 * Checks by table how a slider's number becomes its label. With a unit or none the value is cut to
 * a whole number, as a percentage it is rounded, and what cannot be held in an int becomes a dash.
 */
#include "settings_window/SliderValueText.h"

#include <QTest>
#include <cmath>
#include <limits>

class SliderValueTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unitLabel_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("expected");
        const double infinity = std::numeric_limits<double>::infinity();
        QTest::newRow("seconds") << 2.0 << "s" << "2s";
        QTest::newRow("pixels") << 22.0 << "px" << "22px";
        QTest::newRow("no unit truncates") << 2.9 << "" << "2";
        QTest::newRow("negative truncates toward zero") << -2.9 << "px" << "-2px";
        QTest::newRow("just below one") << 0.999 << "s" << "0s";
        // Both int limits are exact as doubles and must still print. One step beyond, NaN and
        // infinity have to be caught before the conversion, because casting such a double to int
        // is undefined.
        QTest::newRow("largest int") << 2147483647.0 << "" << "2147483647";
        QTest::newRow("smallest int") << -2147483648.0 << "" << "-2147483648";
        QTest::newRow("just beyond int") << 2147483648.0 << "px" << "—";
        QTest::newRow("nan") << std::nan("") << "px" << "—";
        QTest::newRow("infinity") << infinity << "s" << "—";
        QTest::newRow("minus infinity") << -infinity << "s" << "—";
        QTest::newRow("huge") << 1e30 << "px" << "—";
        QTest::newRow("huge negative") << -1e30 << "px" << "—";
    }
    void unitLabel() {
        QFETCH(double, value);
        QFETCH(QString, unit);
        QFETCH(QString, expected);
        QCOMPARE(sliderValueText(value, unit), expected);
    }

    void formatterWinsOverUnit() {
        // A formatter replaces the whole text: no "s" is appended, and 0.46 is not truncated to 0.
        QCOMPARE(sliderValueText(0.46, QStringLiteral("s"), percentText), QStringLiteral("46%"));
    }

    void percent_data() {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << 1.0 << "100%";
        QTest::newRow("0.46") << 0.46 << "46%";
        QTest::newRow("0.7") << 0.7 << "70%";
        // In doubles 0.57 * 100 is just under 57 and 0.29 * 100 just under 29, so truncation would
        // show 56 and 28.
        QTest::newRow("0.57 is not 56") << 0.57 << "57%";
        QTest::newRow("0.29 is not 28") << 0.29 << "29%";
        QTest::newRow("zero") << 0.0 << "0%";
        QTest::newRow("nan") << std::nan("") << "—";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "—";
        QTest::newRow("huge") << 1e30 << "—";
    }
    void percent() {
        QFETCH(double, fraction);
        QFETCH(QString, expected);
        QCOMPARE(percentText(fraction), expected);
    }
};

// Only numbers and strings are tested, so no GUI application is created.
QTEST_GUILESS_MAIN(SliderValueTextTest)
#include "tst_SliderValueText.moc"
