/*
 * Drives the keyboard hint pane through its real controls and checks what is shown, what is stored
 * and how often. Look preferences such as size, colour and position go to the fake user defaults,
 * which count their writes, while the two switches save to the settings, counted by savesDuring().
 * Every test builds its own PaneTestServices before the pane, so the services outlive the pane
 * that uses them and no stored value leaks into the next test. The preview tests render the
 * preview to an image and compare or measure pixels.
 */
#include "indicators/HUDView.h"
#include "settings_window/HUDPreview.h"
#include "settings_window/KeyboardHintPane.h"
#include "settings_window/PickerRow.h"
#include "settings_window/SettingsToggleRow.h"
#include "settings_window/ShrinkingLabel.h"
#include "settings_window/SliderRow.h"
#include "settings_window/ToggleSwitch.h"
#include "windows/ViewStyle.h"

#include "views/PaneTestServices.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTest>

namespace {

// Data rows are built before any pane exists, so they name a slider by this value and slider()
// looks it up in the pane later.
enum class Slider { duration, scale, backgroundOpacity, fontSize };

// The switch has no default, which lets the compiler warn when an enumerator is added without a
// case. The returned row belongs to the pane.
SliderRow& slider(KeyboardHintPane& pane, Slider which) {
    switch (which) {
    case Slider::duration:
        return pane.durationSlider();
    case Slider::scale:
        return pane.scaleSlider();
    case Slider::backgroundOpacity:
        return pane.backgroundOpacitySlider();
    case Slider::fontSize:
        return pane.fontSizeSlider();
    }
    Q_UNREACHABLE();
}

// The preview alone on a transparent ground.
QImage previewImage(KeyboardHintPane& pane) {
    QImage image(pane.preview().size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps the widget's own background out of the
    // image. Pixels that nothing paints keep alpha 0, and the plate can be found by its alpha.
    pane.preview().render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The order matters to callers: index 0 is ABC and index 1 is Dvorak. The second argument is the
// identifier that userSelects() takes.
QList<InputSourceInfo> abcAndDvorak() {
    return {FakeTextInputSources::layout(QStringLiteral("ABC"), QStringLiteral("xkb:us")),
            FakeTextInputSources::layout(QStringLiteral("Dvorak"), QStringLiteral("xkb:us(dvorak)"))};
}

} // namespace
// Lets addColumn() and QFETCH carry the enum in a QVariant. The macro has to stand at global
// scope, after the enum and before its first use as a column type.
Q_DECLARE_METATYPE(Slider)

class HintPaneTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withNothingStoredThePaneShowsTheDefaults() {
        PaneTestServices services;
        KeyboardHintPane pane(services.context());
        QCOMPARE(pane.positionPicker().comboBox().currentData().toString(), QStringLiteral("bottomCenter"));
        QCOMPARE(pane.textColorPicker().comboBox().currentData().toString(), QStringLiteral("white"));
        QCOMPARE(pane.durationSlider().valueLabel().text(), QStringLiteral("2s"));
        QCOMPARE(pane.scaleSlider().valueLabel().text(), QStringLiteral("100%"));
        QCOMPARE(pane.backgroundOpacitySlider().valueLabel().text(), QStringLiteral("46%"));
        QCOMPARE(pane.fontSizeSlider().valueLabel().text(), QStringLiteral("22px"));
        QVERIFY(pane.showInputHUDRow().toggle().isChecked());
        QVERIFY(!pane.showOnAppActivationRow().toggle().isChecked());
        QCOMPARE(services.userDefaults.writeCount, 0); // showing writes nothing
    }

    void slidersWriteOnlyTheirKeyOncePerChange_data() {
        QTest::addColumn<Slider>("which");
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<QString>("minimumLabel");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QString>("maximumLabel");
        QTest::addColumn<int>("steps");
        // The step count is the range divided by the step: 1 s to 6 s in whole seconds gives 5,
        // 70% to 120% by 5% gives 10, 20% to 100% by 1% gives 80, and 12 px to 30 px by 1 px gives
        // 18.
        QTest::newRow("显示时长") << Slider::duration << "hudDuration" << 1.0 << "1s" << 6.0 << "6s" << 5;
        QTest::newRow("显示大小") << Slider::scale << "hudScale" << 0.7 << "70%" << 1.2 << "120%" << 10;
        QTest::newRow("背景透明度") << Slider::backgroundOpacity << "hudBackgroundOpacity" << 0.2 << "20%"
                                    << 1.0 << "100%" << 80;
        QTest::newRow("字体大小") << Slider::fontSize << "hudFontSize" << 12.0 << "12px" << 30.0 << "30px"
                                  << 18;
    }
    void slidersWriteOnlyTheirKeyOncePerChange() {
        QFETCH(Slider, which);
        QFETCH(QString, key);
        QFETCH(double, minimum);
        QFETCH(QString, minimumLabel);
        QFETCH(double, maximum);
        QFETCH(QString, maximumLabel);
        QFETCH(int, steps);
        PaneTestServices services;
        KeyboardHintPane pane(services.context());
        // A reference into the pane, valid as long as the pane lives.
        QSlider& control = slider(pane, which).slider();
        QCOMPARE(control.maximum() - control.minimum(), steps);

        const int saves = services.savesDuring([&] {
            // A slider reports only real changes. The defaults (2 s, 100%, 46%, 22 px) lie
            // strictly inside their ranges, so the move to the minimum and the move to the maximum
            // both count, which makes two writes.
            control.setValue(control.minimum());
            QCOMPARE(slider(pane, which).valueLabel().text(), minimumLabel);
            QCOMPARE(services.userDefaults.values.value(key).toDouble(), minimum);
            control.setValue(control.maximum());
            QCOMPARE(slider(pane, which).valueLabel().text(), maximumLabel);
            QCOMPARE(services.userDefaults.values.value(key).toDouble(), maximum);
        });
        QCOMPARE(services.userDefaults.writeCount, 2);
        // The store starts empty, so a single key at the end means that moving one slider did not
        // write out the other defaults as well.
        QCOMPARE(services.userDefaults.values.keys(), QStringList{key});
        QCOMPARE(saves, 0); // settings.json is not involved
    }

    void scaleMovesInStepsOfFivePercent() {
        PaneTestServices services;
        KeyboardHintPane pane(services.context());
        QSlider& control = pane.scaleSlider().slider();
        for (int step = control.minimum(); step <= control.maximum(); ++step) {
            control.setValue(step);
            // Step 0 is 70%, step 6 is the default 100% and step 10 is 120%. The formula relies on
            // the slider's minimum being 0.
            const int percent = 70 + 5 * step;
            QCOMPARE(pane.scaleSlider().valueLabel().text(), QString::number(percent) + QLatin1Char('%'));
            // QCOMPARE allows a tiny relative difference between doubles, so the stored value need
            // not match the quotient bit for bit.
            QCOMPARE(services.userDefaults.doubleForKey(QStringLiteral("hudScale")), percent / 100.0);
        }
    }

    void menusWriteTheRawValues_data() {
        QTest::addColumn<bool>("isPosition");
        QTest::addColumn<QStringList>("rawValues");
        QTest::newRow("显示位置") << true << QStringList{"topLeft",    "topCenter",    "topRight",   "center",
                                                         "bottomLeft", "bottomCenter", "bottomRight"};
        QTest::newRow("文字颜色") << false << QStringList{"white", "black", "cyan", "green", "yellow"};
    }
    void menusWriteTheRawValues() {
        QFETCH(bool, isPosition);
        QFETCH(QStringList, rawValues);
        PaneTestServices services;
        KeyboardHintPane pane(services.context());
        // Both pickers have the same type, so one test body covers both menus and only the key and
        // the title lookup differ.
        QComboBox& menu = (isPosition ? pane.positionPicker() : pane.textColorPicker()).comboBox();
        const QString key = isPosition ? QStringLiteral("hudPosition") : QStringLiteral("hudTextColor");
        QStringList tags;
        for (int i = 0; i < menu.count(); ++i) {
            tags.append(menu.itemData(i).toString());
            // The expected title is derived from the item's own tag, which catches an item whose
            // text and tag belong to different values.
            const QString title = isPosition
                                      ? HUDPositions::title(*HUDPositions::fromRawValue(tags.last()))
                                      : HUDTextColors::title(*HUDTextColors::fromRawValue(tags.last()));
            QCOMPARE(menu.itemText(i), title);
        }
        QCOMPARE(tags, rawValues);

        // Changing the index in code does not emit activated(), which QComboBox keeps for choices
        // by the user, so the signal is emitted by hand. The single write counted below shows that
        // the index change alone stores nothing. Index 0 of the colours is the default white,
        // which is written all the same when chosen.
        menu.setCurrentIndex(0);
        Q_EMIT menu.activated(0);
        QCOMPARE(services.userDefaults.stringForKey(key), rawValues.first());
        QCOMPARE(services.userDefaults.writeCount, 1);
    }

    void anUnknownStoredValueShowsNoItemAndIsKept() {
        PaneTestServices services;
        // Put straight into the map and not through a setter, so the write counter still stands at
        // 0 when the pane is built.
        services.userDefaults.values.insert(QStringLiteral("hudPosition"), QStringLiteral("middle"));
        KeyboardHintPane pane(services.context());
        QCOMPARE(pane.positionPicker().comboBox().currentIndex(), -1);
        QCOMPARE(services.userDefaults.writeCount, 0);
    }

    // A value beyond a slider's range (written by hand, or by an older Tavrin) is what the HUD uses:
    // the slider shows its nearest position and the value itself, and writes nothing until it is moved.
    void aValueBeyondTheSliderIsShownAndKept_data() {
        QTest::addColumn<Slider>("which");
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("atMinimum");
        // The label cuts off the fraction, so half a second reads 0s although the slider rests at
        // its minimum of one second.
        QTest::newRow("half a second") << Slider::duration << "hudDuration" << 0.5 << "0s" << true;
        QTest::newRow("twice the size") << Slider::scale << "hudScale" << 2.0 << "200%" << false;
        QTest::newRow("a 40 px label") << Slider::fontSize << "hudFontSize" << 40.0 << "40px" << false;
    }
    void aValueBeyondTheSliderIsShownAndKept() {
        QFETCH(Slider, which);
        QFETCH(QString, key);
        QFETCH(double, stored);
        QFETCH(QString, label);
        QFETCH(bool, atMinimum);
        PaneTestServices services;
        services.userDefaults.values.insert(key, stored);
        KeyboardHintPane pane(services.context());
        QSlider& control = slider(pane, which).slider();
        // The slider can only stand within its range: a stored scale of 2.0 puts it at the end for
        // 1.2, while the label still reads 200%.
        QCOMPARE(control.value(), atMinimum ? control.minimum() : control.maximum());
        QCOMPARE(slider(pane, which).valueLabel().text(), label);
        // Moving the slider to the nearest end while the pane is built must not count as a user's
        // change, or the stored value would be replaced by the limit.
        QCOMPARE(services.userDefaults.writeCount, 0);
        QCOMPARE(services.userDefaults.values.value(key).toDouble(), stored);
    }

    void switchesSaveTheirSettingOnce_data() {
        QTest::addColumn<bool>("isFirst");
        QTest::newRow("切换输入法或大小写时显示提示") << true;
        QTest::newRow("切换应用时始终显示当前输入法") << false;
    }
    void switchesSaveTheirSettingOnce() {
        QFETCH(bool, isFirst);
        PaneTestServices services;
        KeyboardHintPane pane(services.context());
        ToggleSwitch& toggle = (isFirst ? pane.showInputHUDRow() : pane.showOnAppActivationRow()).toggle();
        // A real click goes through the whole path from the switch to the saved settings, and must
        // cause exactly one save.
        QCOMPARE(services.savesDuring([&] { QTest::mouseClick(&toggle, Qt::LeftButton); }), 1);

        // Two more clicks make three in all. The odd number leaves the switch flipped, and it also
        // shows that the switch keeps working after its first save.
        QTest::mouseClick(&toggle, Qt::LeftButton);
        QTest::mouseClick(&toggle, Qt::LeftButton);
        const QJsonObject saved = services.savedSettings();
        // Flipped once overall: only the switch's own key differs from the defaults.
        QCOMPARE(saved.value("showInputHUD"), QJsonValue(!isFirst ? true : false));
        // By default the first setting is on and the second is off. Clicking the first switch
        // gives false and false, clicking the second gives true and true, so both expected values
        // equal !isFirst.
        QCOMPARE(saved.value("showInputHUDOnAppActivation"), QJsonValue(!isFirst));
        QCOMPARE(services.userDefaults.writeCount, 0);
    }

    void controlsFollowPreferencesWrittenElsewhere() {
        PaneTestServices services;
        KeyboardHintPane pane(services.context());
        // Written through the setters and not into the map, as another part of the program would
        // do it. The pane gets no explicit refresh, so it has to notice the change by itself.
        services.userDefaults.setDouble(QStringLiteral("hudFontSize"), 27);
        services.userDefaults.setString(QStringLiteral("hudTextColor"), QStringLiteral("cyan"));
        QCOMPARE(pane.fontSizeSlider().valueLabel().text(), QStringLiteral("27px"));
        QCOMPARE(pane.textColorPicker().comboBox().currentData().toString(), QStringLiteral("cyan"));
        QCOMPARE(services.userDefaults.writeCount, 2); // the controls only read
    }

    void previewFollowsTheInputMethodAndTheLook() {
        PaneTestServices services(abcAndDvorak(), 0);
        KeyboardHintPane pane(services.context());
        QCOMPARE(pane.preview().size(), QSize(190, 78));
        const QImage abc = previewImage(pane);
        QVERIFY(abc.pixelColor(abc.width() / 2, abc.height() / 2).alpha() > 0); // a plate is drawn

        // Selecting by identifier also announces the change, unlike setting currentIndex directly,
        // so the preview is up to date in the next image.
        services.textInputSources->userSelects(QStringLiteral("xkb:us(dvorak)"));
        const QImage dvorak = previewImage(pane);
        // Only the input method changed between the two images, so any difference comes from the
        // name on the plate.
        QVERIFY(dvorak != abc);

        services.userDefaults.setString(QStringLiteral("hudTextColor"), QStringLiteral("yellow"));
        const QImage yellow = previewImage(pane);
        QVERIFY(yellow != dvorak);
        services.userDefaults.setString(QStringLiteral("hudPosition"), QStringLiteral("topLeft"));
        // The position is a look preference like the colour, but it must leave every pixel of the
        // preview as it was.
        QCOMPARE(previewImage(pane), yellow); // the preview has no place on the screen
    }

    void previewIsTheHUDAtSixtyTwoPercent() {
        PaneTestServices services(abcAndDvorak(), 0);
        KeyboardHintPane pane(services.context());
        const QImage image = previewImage(pane);
        // Opaque columns: the scaled plate's width, centred in the frame.
        int left = image.width();
        // The start values are the wrong way round on purpose. If no pixel is painted, the width
        // below becomes -1 - 190 + 1 = -190 and the comparison fails instead of passing by
        // accident.
        int right = -1;
        for (int x = 0; x < image.width(); ++x) {
            // The row at half height is scanned because rounded corners would make the plate look
            // narrower near its top and bottom.
            if (image.pixelColor(x, image.height() / 2).alpha() > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        // Read from the same defaults the pane uses, so the expected plate has the same font size
        // and scale as the one drawn.
        const HUDAppearance appearance = HUDAppearance::read(HUDPreferences(services.userDefaults));
        const double plateWidth =
            HUDView::plateSize(HUDKind::inputMethod(QStringLiteral("ABC")), appearance).width();
        // Two pixels of slack allow for partly covered columns at both edges, which count as
        // painted as soon as their alpha is above 0.
        QVERIFY2(std::abs((right - left + 1) - plateWidth * HUDPreview::scale) <= 2,
                 qPrintable(QStringLiteral("%1..%2 plate %3").arg(left).arg(right).arg(plateWidth)));
        // The painted columns cover left up to right + 1, so their middle is half of that sum. In
        // the 190 wide preview the middle is 95: columns 40 to 149 give (40 + 149 + 1) / 2 = 95.
        QVERIFY(std::abs((left + right + 1) / 2.0 - 95) <= 1.5);
    }

    void showingThePaneReadsTheInputMethodInUse() {
        PaneTestServices services(abcAndDvorak(), 0);
        services.textInputSources->currentIndex = 1; // switched without a notification
        KeyboardHintPane pane(services.context());
        // Building the pane does not query the system, so the manager still has the old name. The
        // next step shows that it is the show event that reads it again.
        QCOMPARE(services.inputMethodManager.currentInputMethod(), QStringLiteral("ABC"));
        pane.show();
        QCOMPARE(services.inputMethodManager.currentInputMethod(), QStringLiteral("Dvorak"));
    }

    void previewHintIsOneLineThatShrinksBeforeItIsCut_data() {
        QTest::addColumn<double>("widthFactor");
        QTest::addColumn<double>("fontScale");
        QTest::addColumn<bool>("isCut");
        // The factor is the label's width relative to the text at full size. At 0.9 shrinking the
        // font to 0.9 is enough. At 0.5 the font stops at 0.85, which is still too wide, so the
        // text has to be cut.
        QTest::newRow("room enough") << 1.2 << 1.0 << false;
        QTest::newRow("a little short") << 0.9 << 0.9 << false;
        QTest::newRow("far too short") << 0.5 << 0.85 << true;
    }
    void previewHintIsOneLineThatShrinksBeforeItIsCut() {
        QFETCH(double, widthFactor);
        QFETCH(double, fontScale);
        QFETCH(bool, isCut);
        PaneTestServices services;
        KeyboardHintPane pane(services.context());
        pane.resize(700, 800);
        pane.show();
        // A hidden widget puts off its resize event until it is shown. With the pane visible, the
        // resize of the label below takes effect at once and the font can be checked right after
        // it.
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        auto* hint = pane.findChild<ShrinkingLabel*>(QStringLiteral("previewHint"));
        QVERIFY(hint);
        const QString text = QStringLiteral("切换输入法或大小写时，会显示类似提示。");
        QCOMPARE(hint->fullText(), text);
        QVERIFY(!hint->wordWrap());
        const QFont natural = ViewStyle::systemFont(12, QFont::Medium);
        // The label is resized directly, past the pane's layout, to get an exact ratio between its
        // width and the text.
        hint->resize(int(QFontMetricsF(natural).horizontalAdvance(text) * widthFactor), hint->height());
        QVERIFY(hint->font().pointSizeF() <= natural.pointSizeF() * fontScale + 0.01);
        // The font may be up to 0.05 smaller than needed, but never below 0.85. For a scale of 0.9
        // the allowed range is 0.85 to 0.9 of the full size, and for 0.85 both bounds meet. The
        // 0.01 absorbs rounding.
        QVERIFY(hint->font().pointSizeF() >= natural.pointSizeF() * std::max(0.85, fontScale - 0.05) - 0.01);
        QCOMPARE(hint->text() != text, isCut);
        // Holds in every case, cut or not: what is finally shown fits the label at the font
        // finally chosen.
        QVERIFY(QFontMetricsF(hint->font()).horizontalAdvance(hint->text()) <= hint->width());
    }
};

QTEST_MAIN(HintPaneTest)
#include "tst_HintPane.moc"
