/*
 * Drives the settings window by section id, click and resize, and checks that the stored
 * selection, the highlighted sidebar row and the detail pane agree. Two helpers read the outcome
 * back from the widgets: the ids of the selected rows and the title label of the current pane.
 * Tests of the window build their own view over one shared set of fake services. Those that depend
 * on real geometry or pixels first show the view and wait until it is exposed.
 */
#include "settings_window/KeyboardSettingsDetail.h"
#include "settings_window/KeyboardSettingsSection.h"
#include "settings_window/KeyboardSettingsSidebar.h"
#include "settings_window/KeyboardSidebarRow.h"
#include "settings_window/SettingsWindowView.h"

#include "fakes/MarkingTranslator.h"
#include "views/PaneTestServices.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {

// Collects every hit instead of stopping at the first, so a row left highlighted beside the new
// one shows up as a second id.
QStringList highlightedRows(SettingsWindowView& view) {
    QStringList ids;
    for (KeyboardSidebarRow* row : view.sidebar().rows()) {
        if (row->isSelected())
            ids.append(row->item().id);
    }
    return ids;
}

// A missing label gives an empty string, so the comparison fails with a readable message instead
// of dereferencing null.
QString paneTitle(SettingsWindowView& view) {
    auto* title = view.detail().pane()->findChild<QLabel*>(QStringLiteral("sectionTitle"));
    return title ? title->text() : QString();
}

} // namespace

// Qt Test runs all slots on one instance, so services is the same object in each test and keeps
// whatever an earlier one changed.
class SettingsWindowViewTest : public QObject {
    Q_OBJECT
    PaneTestServices services;

private Q_SLOTS:
    void sectionTable() {
        const QList<KeyboardSettingsSection>& sections = keyboardSettingsSections();
        QStringList ids;
        for (const KeyboardSettingsSection& section : sections)
            ids.append(section.id);
        QCOMPARE(ids, (QStringList{"general", "hint", "apps", "status", "about"}));
        QCOMPARE(generalSection(), sections.front());
        QCOMPARE(resolveSection(QStringLiteral("status")).title, QStringLiteral("状态"));
        QCOMPARE(resolveSection(QStringLiteral("General")), generalSection()); // ids are case-sensitive
        QCOMPARE(sections[2].accent, QColor::fromRgbF(0.00f, 0.66f, 0.70f));
        QVERIFY(sections[0] != sections[1]);
        // Both values have the id "general", so a hash built from the id alone would be equal and
        // fail here.
        QVERIFY(qHash(sections[0]) !=
                qHash(KeyboardSettingsSection{"general", "通用", "slider.horizontal.3", Qt::red}));
    }

    void startsOnTheGivenSection() {
        SettingsWindowView view(QStringLiteral("general"), services.context());
        QCOMPARE(highlightedRows(view), QStringList{"general"});
        QCOMPARE(view.detail().pane()->objectName(), QStringLiteral("general"));
        QCOMPARE(paneTitle(view), QStringLiteral("通用设置"));
    }

    void clickingAnywhereOnARowSelectsIt_data() {
        QTest::addColumn<int>("x");
        QTest::newRow("icon tile") << 46;
        QTest::newRow("title") << 85;
        QTest::newRow("empty part after the title") << 170;
        QTest::newRow("trailing padding") << 210;
        QTest::newRow("leading padding") << 3;
    }
    void clickingAnywhereOnARowSelectsIt() {
        QFETCH(int, x);
        SettingsWindowView view(QStringLiteral("general"), services.context());
        view.resize(900, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        KeyboardSidebarRow* apps = view.sidebar().rows().at(2);
        QCOMPARE(apps->item().id, QStringLiteral("apps"));
        // A click at 210 needs a row at least 211 pixels wide; past the edge it would land on some
        // other widget.
        QVERIFY(x < apps->width());
        // Delivered like a real click: to whatever widget lies under the pointer.
        const QPoint inView = apps->mapTo(&view, QPoint(x, apps->height() / 2));
        QWidget* target = view.childAt(inView);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&view, inView));
        QCOMPARE(view.selection(), QStringLiteral("apps"));
        QCOMPARE(highlightedRows(view), QStringList{"apps"});
        QCOMPARE(view.detail().pane()->objectName(), QStringLiteral("apps"));
        QCOMPARE(paneTitle(view), QStringLiteral("自定义 App"));
    }

    void unknownSelectionShowsGeneralWithNoRowHighlighted() {
        SettingsWindowView view(QStringLiteral("advanced"), services.context());
        QCOMPARE(view.selection(), QStringLiteral("advanced"));
        QVERIFY(highlightedRows(view).isEmpty());
        QCOMPARE(view.detail().pane()->objectName(), QStringLiteral("general"));

        // Going through another section first means the empty id has to bring the general pane
        // back, not merely leave it in place.
        view.setSelection(QStringLiteral("status"));
        view.setSelection(QString());
        QVERIFY(highlightedRows(view).isEmpty());
        QCOMPARE(paneTitle(view), QStringLiteral("通用设置"));
    }

    void aNewSelectionBuildsAFreshPane() {
        SettingsWindowView view(QStringLiteral("general"), services.context());
        QPointer<QWidget> general = view.detail().pane();
        view.setSelection(QStringLiteral("general"));
        QCOMPARE(view.detail().pane(), general.data()); // same section: the pane stays
        view.setSelection(QStringLiteral("hint"));
        // The test processes no events between these calls, so the old pane must already be
        // deleted when setSelection returns; a deferred delete would leave the pointer set.
        QVERIFY(general.isNull());
        view.setSelection(QStringLiteral("general"));
        QVERIFY(view.detail().pane() != nullptr);
    }

    void detailContentIsAtMost780WideAndLeading_data() {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("expectedWidth");
        // What remains beside the 240 wide sidebar and a 42 margin on both sides: 900 - 240 - 84 =
        // 576. At 1104 exactly 780 remain, and at 1800 the remaining 1476 are capped at 780.
        QTest::newRow("minimum window") << 900 << 900 - 240 - 2 * 42;
        QTest::newRow("exactly enough") << 240 + 780 + 84 << 780;
        QTest::newRow("wide window") << 1800 << 780;
    }
    void detailContentIsAtMost780WideAndLeading() {
        QFETCH(int, windowWidth);
        QFETCH(int, expectedWidth);
        SettingsWindowView view(QStringLiteral("general"), services.context());
        view.resize(windowWidth, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QWidget* host = view.detail().paneHost();
        QCOMPARE(host->width(), expectedWidth);
        // The left edge stays at 282 for each width, so spare room ends up on the trailing side.
        QCOMPARE(host->mapTo(&view, QPoint(0, 0)), QPoint(240 + 42, 70));
        QVERIFY(view.detail().pane()->width() <= 780);
    }

    void sidebarTextIsLightOnTheDarkSidebar() {
        SettingsWindowView view(QStringLiteral("general"), services.context());
        view.resize(900, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage image = view.grab().toImage();
        for (KeyboardSidebarRow* row : view.sidebar().rows()) {
            auto* title = row->findChild<QLabel*>();
            const QRect area(title->mapTo(&view, QPoint()), title->size());
            int light = 0;
            int dark = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    // Label coordinates are logical while the image holds device pixels: at a
                    // ratio of 2, point (10, 5) reads pixel (20, 10).
                    const int lightness =
                        QColor(image.pixel(x * image.devicePixelRatio(), y * image.devicePixelRatio()))
                            .lightness();
                    light += lightness > 180 ? 1 : 0;
                    dark += lightness < 30 ? 1 : 0;
                }
            }
            // The area includes the background behind the letters, so that too must have a
            // lightness of at least 30.
            QVERIFY2(light > 10 && dark == 0, qPrintable(row->item().id));
        }
    }

    void sidebarTitlesAreLocalized() {
        MarkingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        SettingsWindowView view(QStringLiteral("general"), services.context());
        // From here on lookups give unmarked text, so the marks checked below must stem from the
        // construction of the view.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(view.sidebar().rows().at(3)->accessibleName(),
                 MarkingTranslator::marked(QStringLiteral("状态")));
        QCOMPARE(paneTitle(view), MarkingTranslator::marked(QStringLiteral("通用设置")));
    }
};

QTEST_MAIN(SettingsWindowViewTest)
#include "tst_SettingsWindowView.moc"
