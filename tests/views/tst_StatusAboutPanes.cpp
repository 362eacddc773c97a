/*
 * Checks the settings window's status and about panes as widgets, reading back the text, colour
 * and visibility of their rows. Most tests build a PaneTestServices, change one of its fakes and
 * compare what the pane then shows. Changes reach the status pane in two ways, by notification at
 * once or by its own poll, which moves only when a test advances the fake queue. The number of
 * pending queue entries therefore tells whether a pane is polling. Panes refer to the services and
 * to the shell extension, so those are declared first and outlive them.
 */
#include "TavrinConfig.h"
#include "settings_window/KeyboardAboutPane.h"
#include "settings_window/KeyboardSettingsDetail.h"
#include "settings_window/KeyboardStatusPane.h"
#include "settings_window/SettingsWindowView.h"
#include "settings_window/SliderRow.h"
#include "settings_window/StatusRow.h"
#include "windows/ViewStyle.h"

#include "fakes/FakeShellExtension.h"
#include "fakes/MarkingTranslator.h"
#include "views/PaneTestServices.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

namespace {

// The index given to PaneTestServices next to this list counts from 0: 0 makes ABC current, 1
// makes Dvorak current.
QList<InputSourceInfo> abcAndDvorak() {
    return {FakeTextInputSources::layout(QStringLiteral("ABC"), QStringLiteral("xkb:us")),
            FakeTextInputSources::layout(QStringLiteral("Dvorak"), QStringLiteral("xkb:us(dvorak)"))};
}

// Takes the row's last label to be the value. A label created after it in StatusRow would make the
// colour checks read the wrong one.
QColor valueColor(StatusRow& row) {
    const QList<QLabel*> labels = row.findChildren<QLabel*>();
    return labels.last()->palette().color(QPalette::WindowText);
}

} // namespace

class StatusAboutPanesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statusShowsTheInputMethodAndCapsLock() {
        PaneTestServices services(abcAndDvorak(), 0);
        KeyboardStatusPane pane(services.context());
        // The pane is never shown here, so the values must already be filled in when it is
        // constructed.
        QCOMPARE(pane.inputMethodRow().value(), QStringLiteral("ABC"));
        QCOMPARE(valueColor(pane.inputMethodRow()), QColor::fromRgbF(0.00f, 0.58f, 0.62f));
        QCOMPARE(pane.capsLockRow().value(), QStringLiteral("关闭"));
        QCOMPARE(valueColor(pane.capsLockRow()), ViewStyle::secondaryTextColor(pane.palette()));
    }

    void statusNamesTheFrameworkWhenThereIsAChoice() {
        PaneTestServices services(abcAndDvorak(), 0);
        KeyboardStatusPane pane(services.context());
        // A child of a hidden window always reports isVisible() as false. Without show() the check
        // below would pass whatever the pane decided.
        pane.show();
        QVERIFY(!pane.frameworkRow().isVisible()); // the system offers no choice

        // The queue is not advanced, so the row has to appear through the notification and not
        // through the next poll.
        services.textInputSources->switchFramework(QStringLiteral("fcitx5"));
        QVERIFY(pane.frameworkRow().isVisible());
        QCOMPARE(pane.frameworkRow().value(), QStringLiteral("fcitx5"));
        services.textInputSources->switchFramework(QStringLiteral("XKB"));
        QCOMPARE(pane.frameworkRow().value(), QStringLiteral("XKB"));
    }

    void statusNamesTheSessionWhenGiven() {
        PaneTestServices services(abcAndDvorak(), 0);
        KeyboardStatusPane unnamed(services.context());
        unnamed.show();
        QVERIFY(!unnamed.sessionRow().isVisible());

        // context() returns a new object on each call, so changing this one does not affect the
        // pane above. The services behind it are the same.
        SettingsPaneContext context = services.context();
        context.sessionName = QStringLiteral("KDE Plasma (Wayland)");
        KeyboardStatusPane pane(context);
        pane.show();
        QVERIFY(pane.sessionRow().isVisible());
        QCOMPARE(pane.sessionRow().value(), QStringLiteral("KDE Plasma (Wayland)"));
        // The name and the limitation are separate: naming a session must not bring up the line
        // about what it prevents.
        QVERIFY(!pane.sessionLimitation().isVisible());
    }

    void statusSaysWhatTheSessionKeepsTavrinFrom() {
        PaneTestServices services(abcAndDvorak(), 0);
        SettingsPaneContext context = services.context();
        context.sessionName = QStringLiteral("labwc (Wayland)");
        context.sessionLimitation = "labwc 不允许程序切换键盘布局";
        KeyboardStatusPane pane(context);
        pane.show();
        QVERIFY(pane.sessionLimitation().isVisible());
        QCOMPARE(pane.sessionLimitation().text(), QStringLiteral("labwc 不允许程序切换键盘布局"));
    }

    void statusTellsTheShellExtensionsStateAndWhatToDo_data() {
        QTest::addColumn<ShellExtension::State>("state");
        // An invalid colour in this column stands for the secondary text colour, which depends on
        // the pane's palette and can only be looked up once the pane exists.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QStringList>("adviceParts"); // empty: no advice shown
        const QString command = QStringLiteral("gnome-extensions enable tavrin@tavrin.app");
        // A working extension needs no advice, and neither does one whose state is still being
        // asked for; the remaining states each come with some.
        QTest::newRow("active") << ShellExtension::State::active << QStringLiteral("已启用")
                                << ViewStyle::systemGreen << QStringList{};
        QTest::newRow("not answered yet")
            << ShellExtension::State::unknown << QStringLiteral("正在检查…") << QColor() << QStringList{};
        QTest::newRow("disabled") << ShellExtension::State::disabled << QStringLiteral("已安装，未启用")
                                  << ViewStyle::systemOrange
                                  << QStringList{command, QStringLiteral("无需重新启动")};
        QTest::newRow("not installed")
            << ShellExtension::State::notInstalled << QStringLiteral("未安装") << ViewStyle::systemOrange
            << QStringList{QStringLiteral("下次登录"), command};
        // Enabling cannot help an extension the Shell refuses or that failed: no command for it.
        QTest::newRow("out of date") << ShellExtension::State::outOfDate
                                     << QStringLiteral("不支持此版本的 GNOME Shell")
                                     << ViewStyle::systemOrange
                                     << QStringList{QStringLiteral("更新到支持此 GNOME Shell 的版本")};
        // The advice has to repeat the extension's own error text, the same string the test hands
        // to setState() for this state.
        QTest::newRow("failed") << ShellExtension::State::failed << QStringLiteral("出错")
                                << ViewStyle::systemRed
                                << QStringList{QStringLiteral("TypeError: backend is undefined")};
    }
    void statusTellsTheShellExtensionsStateAndWhatToDo() {
        QFETCH(ShellExtension::State, state);
        QFETCH(QString, value);
        QFETCH(QColor, color);
        QFETCH(QStringList, adviceParts);
        PaneTestServices services(abcAndDvorak(), 0);
        FakeShellExtension extension;
        // The state is set before the pane is built, so this covers the first display; following
        // later changes has a test of its own.
        extension.setState(state, state == ShellExtension::State::failed
                                      ? QStringLiteral("TypeError: backend is undefined")
                                      : QString());
        SettingsPaneContext context = services.context();
        context.shellExtension = &extension;
        KeyboardStatusPane pane(context);
        pane.show();
        QVERIFY(pane.shellExtensionRow().isVisible());
        QCOMPARE(pane.shellExtensionRow().value(), value);
        QCOMPARE(valueColor(pane.shellExtensionRow()),
                 color.isValid() ? color : ViewStyle::secondaryTextColor(pane.palette()));
        // Visibility is compared in both directions, so advice that stays on screen without need
        // fails as well as advice that is missing.
        QCOMPARE(pane.shellExtensionAdvice().isVisible(), !adviceParts.isEmpty());
        for (const QString& part : adviceParts)
            QVERIFY2(pane.shellExtensionAdvice().text().contains(part),
                     qPrintable(pane.shellExtensionAdvice().text()));
        // The rows list what the advice must contain; this adds what it must not contain for these
        // two states.
        if (state == ShellExtension::State::outOfDate || state == ShellExtension::State::failed)
            QVERIFY(!pane.shellExtensionAdvice().text().contains(QStringLiteral("gnome-extensions enable")));
        // The command can be selected and copied.
        QVERIFY(pane.shellExtensionAdvice().textInteractionFlags() & Qt::TextSelectableByMouse);
    }

    void statusFollowsTheShellExtensionAndHasNoRowWithoutOne() {
        PaneTestServices services(abcAndDvorak(), 0);
        // context() sets no shell extension, which is the case on a desktop without one: neither
        // the row nor the advice may take up space.
        KeyboardStatusPane withoutExtension(services.context());
        withoutExtension.show();
        QVERIFY(!withoutExtension.shellExtensionRow().isVisible());
        QVERIFY(!withoutExtension.shellExtensionAdvice().isVisible());

        FakeShellExtension extension(ShellExtension::State::disabled);
        SettingsPaneContext context = services.context();
        context.shellExtension = &extension;
        KeyboardStatusPane pane(context);
        pane.show();
        QVERIFY(pane.shellExtensionAdvice().isVisible());
        // The queue stands still here too, so the row and its advice must follow the extension's
        // own report.
        extension.setState(ShellExtension::State::active); // enabled while the pane is on screen
        QCOMPARE(pane.shellExtensionRow().value(), QStringLiteral("已启用"));
        QVERIFY(!pane.shellExtensionAdvice().isVisible());
        extension.setState(ShellExtension::State::disabled);
        QCOMPARE(pane.shellExtensionRow().value(), QStringLiteral("已安装，未启用"));
        QVERIFY(pane.shellExtensionAdvice().isVisible());
    }

    void statusPollsWhileShownAndStopsWhenHidden() {
        PaneTestServices services(abcAndDvorak(), 0);
        // The monitor keeps an entry in the queue all the time, so the pane's poll is measured as
        // one entry above this number.
        const std::size_t idle = services.queue.pendingCount(); // the Caps Lock monitor's own poll
        {
            KeyboardStatusPane pane(services.context());
            pane.show();
            QCOMPARE(services.queue.pendingCount(), idle + 1);

            // Changed without a notification: only the pane's poll can see it.
            services.textInputSources->currentIndex = 1;
            // A quarter of a second is enough for the pane's next poll to come due. The same step
            // is used for the Caps Lock changes below.
            services.queue.advance(0.25);
            QCOMPARE(pane.inputMethodRow().value(), QStringLiteral("Dvorak"));

            services.capsLockState.on = true;
            services.queue.advance(0.25);
            QCOMPARE(pane.capsLockRow().value(), QStringLiteral("开启"));
            QCOMPARE(valueColor(pane.capsLockRow()), QColor(0x34, 0xc7, 0x59));
            services.capsLockState.on = false;
            services.queue.advance(0.25);
            QCOMPARE(pane.capsLockRow().value(), QStringLiteral("关闭"));

            pane.hide();
            // Hiding has to take the waiting entry out of the queue at once, not just let the next
            // poll do nothing.
            QCOMPARE(services.queue.pendingCount(), idle);
            services.textInputSources->currentIndex = 0;
            // One second is four of the steps used above. The source is back at ABC, yet the
            // manager still says Dvorak, so nothing has read it in between.
            services.queue.advance(1);
            QCOMPARE(services.inputMethodManager.currentInputMethod(),
                     QStringLiteral("Dvorak")); // nobody polled

            pane.show(); // shown again: read at once, then polled again
            // The queue has not moved since show(), so ABC can only come from a read made while
            // showing. Waiting for the first poll would leave the old name on screen for a moment.
            QCOMPARE(pane.inputMethodRow().value(), QStringLiteral("ABC"));
            QCOMPARE(services.queue.pendingCount(), idle + 1);
        }
        // The pane was destroyed at the end of the block while still shown. Its poll must go with
        // it, or the queue would later call into a pane that no longer exists.
        QCOMPARE(services.queue.pendingCount(), idle);
    }

    void statusFollowsChangesReportedElsewhere() {
        PaneTestServices services(abcAndDvorak(), 0);
        // This pane is not shown and so does not poll; both changes below have to arrive as
        // notifications.
        KeyboardStatusPane pane(services.context());
        // Unlike setting currentIndex directly, as the polling test does, userSelects() also
        // reports the change.
        services.textInputSources->userSelects(QStringLiteral("xkb:us(dvorak)"));
        QCOMPARE(pane.inputMethodRow().value(), QStringLiteral("Dvorak"));
        services.capsLockState.on = true;
        // Setting the fake alone tells nobody. refresh() makes the monitor read it and pass the
        // change on to the pane.
        services.capsLockMonitor.refresh();
        QCOMPARE(pane.capsLockRow().value(), QStringLiteral("开启"));
    }

    void leavingTheStatusSectionStopsItsPolling() {
        PaneTestServices services(abcAndDvorak(), 0);
        const std::size_t idle = services.queue.pendingCount();
        SettingsWindowView view(QStringLiteral("status"), services.context());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(services.queue.pendingCount(), idle + 1);
        // Going to another section must end the polling just as hiding the pane does: the count
        // falls from idle + 1 back to idle, then rises again on return.
        view.setSelection(QStringLiteral("about"));
        QCOMPARE(services.queue.pendingCount(), idle);
        view.setSelection(QStringLiteral("status"));
        QCoreApplication::processEvents(); // a pane added to a shown window is shown on the next turn
        QCOMPARE(services.queue.pendingCount(), idle + 1);
    }

    void aboutShowsTheFixedTextsAndFourFeatures() {
        KeyboardAboutPane pane;
        QStringList texts;
        for (QLabel* label : pane.findChildren<QLabel*>())
            texts.append(label->text());
        QVERIFY(texts.contains(QStringLiteral("关于 Tavrin")));
        QVERIFY(texts.contains(QStringLiteral("Tavrin")));
        // TAVRIN_VERSION is a string literal joined to the text at compile time, so the test
        // follows the configured version.
        QVERIFY(texts.contains(QStringLiteral("版本 " TAVRIN_VERSION)));
        QStringList features;
        // The rows and their labels are found by object name. Renaming "featureTitle" or
        // "featureDetail" in the pane makes findChild() return null, and the next call would crash
        // instead of failing a check.
        for (QWidget* row : pane.findChildren<QWidget*>(QStringLiteral("feature")))
            features.append(row->findChild<QLabel*>(QStringLiteral("featureTitle"))->text() +
                            QLatin1Char('|') +
                            row->findChild<QLabel*>(QStringLiteral("featureDetail"))->text());
        // The whole list is compared, so the order and the number of features count as well as
        // their texts.
        QCOMPARE(features, (QStringList{"输入法提示|切换输入法时显示简洁的半透明提示。",
                                        "大小写提示|Caps Lock 状态变化时显示 ON/OFF。",
                                        "自定义 App|为指定应用配置启动和激活时的输入法。",
                                        "菜单栏常驻|通过状态栏菜单快速查看状态、打开设置和退出。"}));
    }

    void aboutTextsWrapInsteadOfBeingCut() {
        KeyboardAboutPane pane;
        // heightForWidth() gives -1 when a widget's height does not depend on its width; 600 is
        // then used so that the pane still gets a usable size.
        pane.resize(420, pane.heightForWidth(420) > 0 ? pane.heightForWidth(420) : 600);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        auto* description = pane.findChild<QLabel*>(QStringLiteral("description"));
        QVERIFY(description->wordWrap());
        const int lineHeight = description->fontMetrics().height();
        // The limit is taken from the label's own font, so it holds for any font size. A label
        // that does not wrap would be about one line high.
        QVERIFY(description->height() >= 2 * lineHeight); // several lines at this width
        QVERIFY(description->width() <= 420);
        for (QLabel* detail : pane.findChildren<QLabel*>(QStringLiteral("featureDetail"))) {
            QVERIFY(detail->wordWrap());
            // A label lower than the height its text needs at its actual width would lose its last
            // lines.
            QVERIFY(detail->height() >= detail->heightForWidth(detail->width()));
        }
    }

    void everyTextOfThePanesIsLocalized_data() {
        QTest::addColumn<QString>("section");
        for (const char* section : {"general", "hint", "apps", "status", "about"})
            QTest::newRow(section) << QString::fromLatin1(section);
    }
    void everyTextOfThePanesIsLocalized() {
        QFETCH(QString, section);
        // No sources and an index of -1: nothing is current, so the status pane has to show its
        // placeholder text.
        PaneTestServices services;
        MarkingTranslator translator;
        // The translator has to be installed before the pane is built, because texts are looked up
        // during construction. They keep their marks after it is removed below.
        QCoreApplication::installTranslator(&translator);
        KeyboardSettingsDetail detail(services.context());
        detail.showPane(section);
        QCoreApplication::removeTranslator(&translator);
        // No input method here: the status pane shows "未检测", which goes through the table as it is shown.
        for (QLabel* label : detail.pane()->findChildren<QLabel*>()) {
            // The value label beside a slider is left out, as it carries no mark. The title in the
            // same row is still checked, which is why the object name matters.
            const bool isSliderValue = qobject_cast<SliderRow*>(label->parentWidget()) &&
                                       label->objectName() != QLatin1String("rowTitle");
            if (label->text().isEmpty() || isSliderValue)
                continue;
            // A text set without going through translation lacks the opening mark. Printing the
            // text shows which label it is.
            QVERIFY2(label->text().startsWith(QStringLiteral("«")), qPrintable(label->text()));
        }
    }
};

// Widgets need a QApplication, which this macro creates; the guiless variant would not do.
QTEST_MAIN(StatusAboutPanesTest)
#include "tst_StatusAboutPanes.moc"
