/*
 * Checks the wording of the help guide and the layout of the help and about windows. The guide is
 * read as a static table through helpSections(), first on its own for order, row counts and sample
 * texts, then as the source of what HelpView must show. The two helpers find labels by their text,
 * so the view tests don't depend on how the widgets are nested. Tests that measure geometry show
 * the window and wait for it to be exposed before reading positions.
 */
#include "TavrinConfig.h"
#include "windows/AboutView.h"
#include "windows/HelpContent.h"
#include "windows/HelpView.h"
#include "windows/SymbolIcons.h"

#include "fakes/MarkingTranslator.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSet>
#include <QTest>

namespace {

// Searches all descendants, not just direct children. Empty labels are left out, and a text shown
// twice counts once because the result is a set.
QSet<QString> labelTexts(const QWidget& view) {
    QSet<QString> texts;
    for (const QLabel* label : view.findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            texts.insert(label->text());
    }
    return texts;
}

// Matches the whole text exactly and returns the first hit, or null when no label has it. The view
// keeps ownership of the label.
QLabel* labelWithText(const QWidget& view, const QString& text) {
    for (QLabel* label : view.findChildren<QLabel*>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

} // namespace

class HelpAboutViewsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void guideHasSixSectionsInOrder() {
        const QList<HelpSection>& sections = helpSections();
        QCOMPARE(sections.size(), 6);
        QStringList titles;
        QList<int> rowCounts;
        for (const HelpSection& section : sections) {
            titles.append(QString::fromUtf8(section.title));
            rowCounts.append(int(section.rows.size()));
            // Each section's symbol must map to a theme icon name. On failure the symbol itself is
            // printed, which tells which section is at fault.
            QVERIFY2(!SymbolIcons::themeName(QString::fromLatin1(section.systemImage)).isEmpty(),
                     section.systemImage);
        }
        QCOMPARE(titles, (QStringList{"菜单栏与状态", "HUD 提示", "按 App 记忆输入法", "输入法策略",
                                      "自定义 App", "常用设置"}));
        // The row indices in guideTexts_data() depend on these counts: its last entry, section 5
        // row 2, is the final row of a section with three.
        QCOMPARE(rowCounts, (QList<int>{3, 4, 4, 4, 3, 3}));
        QCOMPARE(QString::fromLatin1(sections[2].systemImage),
                 QStringLiteral("arrow.trianglehead.2.clockwise.rotate.90"));
    }

    void guideTexts_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("description");
        QTest::newRow("first") << 0 << 0 << "查看输入法"
                               << "点击菜单栏键盘图标，可查看当前输入法和 Caps Lock 状态。";
        QTest::newRow("full-width quotes")
            << 0 << 2 << "保持后台运行"
            << "关闭设置或帮助窗口不会退出应用；需要退出时请使用菜单栏中的“退出”。";
        QTest::newRow("HUD") << 1 << 1 << "大小写提示"
                             << "Caps Lock 状态变化时，HUD 会显示 ON 或 OFF。";
        QTest::newRow("last used") << 2 << 1 << "上次使用"
                                   << "将激活策略设为“上次使用的输入法”，再次进入 App 时会自动恢复。";
        QTest::newRow("policy") << 3 << 2 << "全局规则"
                                << "“通用”设置中的启动和激活策略会应用到所有 App。";
        QTest::newRow("plus") << 4 << 0 << "添加规则"
                              << "在“自定义”中点击 +，选择一个 App 后设置启动和激活策略。";
        QTest::newRow("last") << 5 << 2 << "状态检查"
                              << "在设置的“状态”页面可确认当前输入法和 Caps Lock 状态。";
    }
    void guideTexts() {
        QFETCH(int, section);
        QFETCH(int, row);
        QFETCH(QString, term);
        QFETCH(QString, description);
        const HelpRow& entry = helpSections().at(section).rows.at(row);
        QCOMPARE(QString::fromUtf8(entry.term), term);
        QCOMPARE(QString::fromUtf8(entry.description), description);
    }

    void helpViewShowsEveryTextThroughTheTranslations() {
        MarkingTranslator translator;
        // The translator is installed only while the view is constructed, so the labels must take
        // their translated text in the constructor. A text that skips translation stays unmarked
        // and is then missing from the expected set.
        QCoreApplication::installTranslator(&translator);
        HelpView view;
        QCoreApplication::removeTranslator(&translator);
        QSet<QString> expected{MarkingTranslator::marked(QStringLiteral("Tavrin 帮助")),
                               MarkingTranslator::marked(QStringLiteral("菜单栏键盘状态与输入法切换指南"))};
        for (const HelpSection& section : helpSections()) {
            expected.insert(MarkingTranslator::marked(QString::fromUtf8(section.title)));
            for (const HelpRow& row : section.rows) {
                expected.insert(MarkingTranslator::marked(QString::fromUtf8(row.term)));
                expected.insert(MarkingTranslator::marked(QString::fromUtf8(row.description)));
            }
        }
        // Comparing whole sets works both ways: a guide text that is not shown fails, and so does
        // a label that is not in the guide.
        QCOMPARE(labelTexts(view), expected);
    }

    void descriptionsWrapBesideThe92PointTermColumn() {
        HelpView view;
        QCOMPARE(view.minimumSize(), QSize(540, 520));
        // The minimum size is the hardest case for wrapping, because the description column is at
        // its narrowest there.
        view.resize(540, 520);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        for (const HelpSection& section : helpSections()) {
            for (const HelpRow& row : section.rows) {
                QLabel* term = labelWithText(view, QString::fromUtf8(row.term));
                QLabel* description = labelWithText(view, QString::fromUtf8(row.description));
                QVERIFY(term && description);
                QCOMPARE(term->width(), 92);
                QVERIFY(description->wordWrap());
                // The labels may sit in nested containers, so both positions are mapped to the
                // view before they are compared.
                const QPoint termAt = term->mapTo(&view, QPoint());
                const QPoint descriptionAt = description->mapTo(&view, QPoint());
                // The term column is 92 wide and a gap of 12 follows, so a term at x = 30 puts its
                // description at x = 134.
                QCOMPARE(descriptionAt.x(), termAt.x() + 92 + 12);
                QCOMPARE(descriptionAt.y(), termAt.y()); // top-aligned
                QVERIFY2(description->height() >= description->heightForWidth(description->width()),
                         row.description); // never cut
            }
        }
        // The longest description needs two lines at the narrowest width.
        QLabel* longest = labelWithText(view, QString::fromUtf8(helpSections()[0].rows[2].description));
        // One line is about one font height and two lines about two, so 1.5 separates them without
        // depending on exact line spacing.
        QVERIFY(longest->height() > 1.5 * longest->fontMetrics().height());
    }

    void aboutShowsTheBuiltVersion() {
        QCOMPARE(AboutView::versionString(), QStringLiteral(TAVRIN_VERSION));
        QVERIFY(!AboutView::versionString().isEmpty());
        AboutView view;
        auto* version = view.findChild<QLabel*>(QStringLiteral("version"));
        QVERIFY(version);
        QCOMPARE(version->text(), AboutView::versionString()); // verbatim: no prefix
        QVERIFY(labelWithText(view, QStringLiteral("Tavrin")));
    }

    void aboutContentStaysCentred() {
        AboutView view;
        view.resize(700, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QRect content;
        // Uniting the rectangles of all labels gives the extent of the text block, whose middle is
        // compared with the view's.
        for (QLabel* label : view.findChildren<QLabel*>())
            content |= QRect(label->mapTo(&view, QPoint()), label->size());
        QVERIFY(qAbs(content.center().y() - view.rect().center().y()) <= 2);
        auto* version = view.findChild<QLabel*>(QStringLiteral("version"));
        const QRect versionText = version->fontMetrics().boundingRect(version->text());
        // One pixel of slack covers integer rounding: in a 700 wide view rect().center().x() is
        // 349, while a label spanning the full width gives 0 + 700 / 2 = 350.
        const int textCentre = version->mapTo(&view, QPoint()).x() + version->width() / 2;
        QVERIFY(qAbs(textCentre - view.rect().center().x()) <= 1);
        QVERIFY(versionText.width() < version->width());
    }
};

// The .moc include has to follow the class, because Q_OBJECT is used in a .cpp file here and not
// in a header.
QTEST_MAIN(HelpAboutViewsTest)
#include "tst_HelpAboutViews.moc"
