/*
 * Checks the building blocks of the settings pages: toggle, picker and slider rows, the switch,
 * the card and the slider's text functions. Rows are bound to a Store, which stands in for the
 * real settings and counts writes. A control writes through the binding, then shows what the store
 * really holds, and refresh() brings in changes made elsewhere. The text functions are tested
 * directly with tables of edge cases, and the drawn widgets by looking at single pixels.
 */
#include "settings_window/GlassCard.h"
#include "settings_window/PickerRow.h"
#include "settings_window/SettingsToggleRow.h"
#include "settings_window/SliderRow.h"
#include "settings_window/ToggleSwitch.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <cmath>
#include <limits>

namespace {

// A stored value owned elsewhere, announcing its changes like the settings do.
template <typename T> class Store {
public:
    explicit Store(T initial) : value(initial) {}
    // Both functions capture this, so the store must stay in place and outlive every row bound to
    // it. The tests declare the store before the row, which makes it the last to be destroyed. A
    // direct change to value reaches the row only through refresh().
    ValueBinding<T> binding() {
        return {[this] { return value; },
                [this](const T& newValue) {
                    // Counted before the read-only check, so a refused write can be told apart
                    // from one that was never attempted.
                    ++writes;
                    if (!isReadOnly)
                        value = newValue;
                }};
    }
    T value;
    int writes = 0;
    bool isReadOnly = false;
};

// Only the widget's own painting lands on the given background, so a test can tell painted pixels
// from untouched ones and work out how translucent they are.
QImage render(QWidget& widget, const QColor& background) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

class SettingsComponentsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void toggleClickStoresAndNotifiesOnce() {
        Store<bool> store(false);
        int changes = 0;
        SettingsToggleRow row("显示提示", store.binding(), [&] { ++changes; });
        row.resize(400, 40);
        // The click must reach the store and the callback once each. Updating the switch
        // afterwards must not trigger a second round.
        QTest::mouseClick(&row.toggle(), Qt::LeftButton);
        QCOMPARE(store.value, true);
        QCOMPARE(changes, 1);
        QVERIFY(row.toggle().isChecked());
    }

    void toggleFollowsChangesMadeElsewhere() {
        Store<bool> store(true);
        int changes = 0;
        SettingsToggleRow row("显示提示", store.binding(), [&] { ++changes; });
        // The value is the one already shown, so a refresh has nothing to report and can be called
        // as often as needed.
        row.refresh();
        QCOMPARE(changes, 0); // nothing changed yet
        // Set past the binding, as a change from another window would be. The callback runs for
        // such changes too, not just for clicks.
        store.value = false;
        row.refresh();
        QCOMPARE(changes, 1);
        QVERIFY(!row.toggle().isChecked());
        QVERIFY(!row.isOn());
    }

    void toggleSnapsBackWhenTheStoreKeepsItsValue() {
        Store<bool> store(false);
        // The click is passed on as one write, but the store keeps false. The row reads the value
        // back and returns the switch to it, and since nothing changed there is no callback.
        store.isReadOnly = true;
        int changes = 0;
        SettingsToggleRow row("显示提示", store.binding(), [&] { ++changes; });
        QTest::mouseClick(&row.toggle(), Qt::LeftButton);
        QCOMPARE(store.writes, 1);
        QCOMPARE(changes, 0);
        QVERIFY(!row.toggle().isChecked());
    }

    void toggleSwitchDrawsItsKnobOnTheSideOfItsState() {
        ToggleSwitch toggle;
        // The two points lie 8 pixels in from either end at half height, where the white knob
        // covers just the one on its own side.
        const QPoint right(toggle.width() - 8, toggle.height() / 2);
        const QPoint left(8, toggle.height() / 2);
        QImage off = render(toggle, Qt::black);
        QCOMPARE(QColor(off.pixel(left)), QColor(Qt::white));
        QVERIFY(QColor(off.pixel(right)) != QColor(Qt::white));
        toggle.setChecked(true);
        QImage on = render(toggle, Qt::black);
        QCOMPARE(QColor(on.pixel(right)), QColor(Qt::white));
        QVERIFY(QColor(on.pixel(left)) != QColor(Qt::white));
    }

    void pickerShowsTheItemWithTheStoredTag() {
        Store<QString> store(QStringLiteral("lastUsed"));
        PickerRow row("激活时", store.binding(),
                      {{"使用当前输入法", "current"}, {"上次使用的输入法", "lastUsed"}});
        QCOMPARE(row.comboBox().currentIndex(), 1);
        QCOMPARE(row.comboBox().width(), 180);
    }

    void pickerWithUnknownValueShowsNoItem() {
        Store<QString> store(QStringLiteral("Removed Input Method"));
        PickerRow row("激活时", store.binding(),
                      {{"使用当前输入法", "current"}, {"上次使用的输入法", "lastUsed"}});
        // Index -1 leaves the box blank, so a value that is no longer on offer is not mistaken for
        // the first item.
        QCOMPARE(row.comboBox().currentIndex(), -1);
        QVERIFY(row.comboBox().currentText().isEmpty());
    }

    void pickerChoiceStoresTheTagAndNotifies() {
        Store<QString> store(QStringLiteral("current"));
        QStringList notified;
        PickerRow row("激活时", store.binding(), {{"使用当前输入法", "current"}, {"Pinyin", "Pinyin"}},
                      [&](const QString& value) { notified.append(value); });
        // Emitted directly in place of opening the popup. The argument is the item's index, and
        // the row stores that item's tag, not its title.
        Q_EMIT row.comboBox().activated(1);
        QCOMPARE(store.value, QStringLiteral("Pinyin"));
        QCOMPARE(notified, QStringList{QStringLiteral("Pinyin")});

        store.value = QStringLiteral("current"); // rewritten elsewhere
        row.refresh();
        QCOMPARE(row.comboBox().currentIndex(), 0);
        // The callback hears of both changes in order, the user's choice and the one found by
        // refresh(), and gets the new tag each time.
        QCOMPARE(notified, (QStringList{QStringLiteral("Pinyin"), QStringLiteral("current")}));
    }

    void sliderMapsStepsToValues() {
        Store<double> store(2.0);
        // The slider counts steps from the lower limit: (5.0 - 0.5) / 0.5 gives a maximum of 9,
        // and the stored 2.0 sits at step (2.0 - 0.5) / 0.5 = 3.
        SliderRow row("显示时长", store.binding(), HUDNumberRange{0.5, 5.0, 0.5}, QStringLiteral("s"));
        QCOMPARE(row.slider().minimum(), 0);
        QCOMPARE(row.slider().maximum(), 9);
        QCOMPARE(row.slider().value(), 3);
        QCOMPARE(row.valueLabel().text(), QStringLiteral("2s"));
        QCOMPARE(row.slider().width(), 240);
        QCOMPARE(row.valueLabel().width(), 48);

        // Step 5 becomes 0.5 + 5 * 0.5 = 3.0, which is stored and shown at once.
        row.slider().setValue(5); // as a drag does
        QCOMPARE(store.value, 3.0);
        QCOMPARE(row.valueLabel().text(), QStringLiteral("3s"));
    }

    void sliderStoresWholeStepValues() {
        // Ten steps of 0.1 must store exactly the decimal the user sees, so the truncating label
        // shows 1 at the end of the range, not 0.
        Store<double> store(0.0);
        SliderRow row("大小", store.binding(), HUDNumberRange{0.0, 1.0, 0.1}, QString());
        row.slider().setValue(3);
        QCOMPARE(store.value, 0.3);
        // Adding 0.1 ten times in doubles gives 0.9999999999999999. QCOMPARE would let that pass
        // as 1.0, but the label cuts off the fraction and would show 0, so the label check is the
        // strict one.
        row.slider().setValue(10);
        QCOMPARE(store.value, 1.0);
        QCOMPARE(row.valueLabel().text(), QStringLiteral("1"));
    }

    void sliderSurvivesUnusableStoredValues() {
        // NaN has no position on the slider, so the slider rests at its first step and the label
        // shows a dash.
        Store<double> store(std::nan(""));
        SliderRow row("字体大小", store.binding(), HUDNumberRange{12, 40, 1}, QStringLiteral("px"));
        QCOMPARE(row.valueLabel().text(), QStringLiteral("—"));
        QCOMPARE(row.slider().value(), 0);
        // Far beyond what an int can hold. The value has to be limited to the range before it is
        // converted to a step, and the label shows a dash because the number cannot be written as
        // an int.
        store.value = 1e30;
        row.refresh();
        QCOMPARE(row.slider().value(), row.slider().maximum());
        QCOMPARE(row.valueLabel().text(), QStringLiteral("—"));
    }

    void sliderTextWithUnit_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("expected");
        const double infinity = std::numeric_limits<double>::infinity();
        QTest::newRow("seconds") << 2.0 << "s"
                                 << "2s";
        QTest::newRow("pixels") << 22.0 << "px"
                                << "22px";
        QTest::newRow("no unit truncates") << 2.9 << ""
                                           << "2";
        QTest::newRow("negative truncates toward zero") << -2.9 << "px"
                                                        << "-2px";
        QTest::newRow("just below one") << 0.999 << "s"
                                        << "0s";
        // The next rows mark the edges of int: 2147483647 and -2147483648 are still shown, while
        // 2147483648, one past the top, becomes a dash without a unit.
        QTest::newRow("largest int") << 2147483647.0 << ""
                                     << "2147483647";
        QTest::newRow("smallest int") << -2147483648.0 << ""
                                      << "-2147483648";
        QTest::newRow("just beyond int") << 2147483648.0 << "px"
                                         << "—";
        QTest::newRow("nan") << std::nan("") << "px"
                             << "—";
        QTest::newRow("infinity") << infinity << "s"
                                  << "—";
        QTest::newRow("minus infinity") << -infinity << "s"
                                        << "—";
        QTest::newRow("huge") << 1e30 << "px"
                              << "—";
        QTest::newRow("huge negative") << -1e30 << "px"
                                       << "—";
    }
    void sliderTextWithUnit() {
        QFETCH(double, value);
        QFETCH(QString, unit);
        QFETCH(QString, expected);
        QCOMPARE(sliderValueText(value, unit), expected);
    }

    void sliderTextFormatterWinsOverUnit() {
        // Given a formatter, the unit is ignored: the result is 46%, not 46%s, and not the 0s that
        // truncation would give.
        QCOMPARE(sliderValueText(0.46, QStringLiteral("s"), percentText), QStringLiteral("46%"));
    }

    void sliderTextAsPercent_data() {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << 1.0 << "100%";
        QTest::newRow("0.46") << 0.46 << "46%";
        QTest::newRow("0.7") << 0.7 << "70%";
        // In doubles 0.57 * 100 is 56.99999999999999 and 0.29 * 100 is 28.999999999999996. Plain
        // truncation would show one percent too little, so these two rows guard the rounding.
        QTest::newRow("0.57 is not 56") << 0.57 << "57%";
        QTest::newRow("0.29 is not 28") << 0.29 << "29%";
        QTest::newRow("zero") << 0.0 << "0%";
        QTest::newRow("nan") << std::nan("") << "—";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "—";
        QTest::newRow("huge") << 1e30 << "—";
    }
    void sliderTextAsPercent() {
        QFETCH(double, fraction);
        QFETCH(QString, expected);
        QCOMPARE(percentText(fraction), expected);
    }

    void cardIsTranslucentWithRoundedCorners() {
        // The first argument becomes the minimum height. The card has no parent, so it lives and
        // dies with this test.
        GlassCard card(150, nullptr);
        card.resize(400, 150);
        QCOMPARE(card.minimumHeight(), 150);
        const QImage image = render(card, Qt::black);
        QCOMPARE(QColor(image.pixel(1, 1)), QColor(Qt::black)); // outside the 24-point corner
        const QColor centre = image.pixel(200, 75);
        // White at 0.32 over black gives about 0.32 * 255 = 82. The bounds leave room for the
        // tint, yet still rule out a card that is opaque or not painted at all.
        QVERIFY2(centre.red() > 70 && centre.red() < 110, qPrintable(centre.name())); // white at 0.32
        QVERIFY(centre.blue() >= centre.red());                                       // the faint blue tint
    }
};

QTEST_MAIN(SettingsComponentsTest)
#include "tst_SettingsComponents.moc"
