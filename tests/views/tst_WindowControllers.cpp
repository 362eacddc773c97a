/*
 * Drives the settings, help and about controllers with a queue whose clock is advanced by hand and
 * an application that counts activations, so timing is tested without waiting. openWindow() shows
 * the controller's single window and activates once, at once. For settings, scheduleRestore()
 * queues three further attempts, and a later open, close or restore request cancels those still
 * waiting. Closing is refused and hides the window instead, so the same widget returns when it is
 * opened again.
 */
#include "settings_window/SettingsWindowView.h"
#include "windows/AboutWindowController.h"
#include "windows/HelpWindowController.h"
#include "windows/SettingsWindowController.h"

#include "fakes/FakeApplication.h"
#include "fakes/FakeMainQueue.h"
#include "fakes/MarkingTranslator.h"
#include "views/PaneTestServices.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

namespace {
enum class WindowKind { settings, help, about };
}
// Must stand at global scope, outside the unnamed namespace, and before the test class, where
// addColumn and QFETCH need the type to be registered.
Q_DECLARE_METATYPE(WindowKind)

class WindowControllersTest : public QObject {
    Q_OBJECT
private:
    FakeMainQueue* queue = nullptr;
    FakeApplication* application = nullptr;
    PaneTestServices* services = nullptr;

private Q_SLOTS:
    // Runs before every test and data row, so activation counts and queued work start from nothing
    // each time.
    void init() {
        queue = new FakeMainQueue;
        application = new FakeApplication;
        services = new PaneTestServices;
    }
    void cleanup() {
        // Deletes in the reverse order of init(). The tests' controllers are gone by then, so none
        // outlives the queue, application and services it was given.
        delete services;
        delete application;
        delete queue;
    }

    void openingSettingsTwiceGivesOneWindowAndANewRequestEachTime() {
        SettingsWindowController controller(*queue, *application, services->context());
        // The window is made on demand: there is none until openWindow() or ensureWindow() is
        // called.
        QCOMPARE(controller.window(), nullptr);
        controller.openWindow();
        QWidget* window = controller.window();
        QVERIFY(window && window->isVisible());
        QCOMPARE(controller.restoreRequestID(), 1);
        controller.openWindow();
        QCOMPARE(controller.window(), window);
        // ensureWindow() hands back the existing window without counting as a request, so the ID
        // checked next is 2, one for each openWindow().
        QCOMPARE(controller.ensureWindow(), window);
        QCOMPARE(controller.restoreRequestID(), 2);
        QCOMPARE(application->activations, 2);
        // Counts top-level widgets to rule out a second window that the controller made but does
        // not report.
        QCOMPARE(QApplication::topLevelWidgets().count(window), 1);
    }

    void closingSettingsHidesItAndKeepsThePane() {
        SettingsWindowController controller(*queue, *application, services->context());
        controller.openWindow();
        QWidget* window = controller.window();
        auto* view = window->findChild<SettingsWindowView*>();
        QVERIFY(view);
        QCOMPARE(view->selection(), QStringLiteral("general"));
        view->setSelection(QStringLiteral("apps"));

        QVERIFY(!window->close()); // refused: hidden instead
        QVERIFY(!window->isVisible());
        // Opening made the ID 1 and closing raised it to 2; closing counts so that restore
        // attempts still waiting are cancelled.
        QCOMPARE(controller.restoreRequestID(), 2);

        controller.openWindow();
        QCOMPARE(controller.window(), window);
        QVERIFY(window->isVisible());
        // The view is the same object, not a rebuilt one, which is why the "apps" selection is
        // still there.
        QCOMPARE(window->findChild<SettingsWindowView*>(), view);
        QCOMPARE(view->selection(), QStringLiteral("apps"));
    }

    void openingAMinimisedWindowRestoresIt() {
        SettingsWindowController controller(*queue, *application, services->context());
        controller.openWindow();
        controller.window()->showMinimized();
        QVERIFY(controller.window()->isMinimized());
        controller.openWindow();
        // Qt counts a minimised window as visible, so the visibility check alone would not show
        // that it was restored.
        QVERIFY(!controller.window()->isMinimized());
        QVERIFY(controller.window()->isVisible());
    }

    void restoreAttemptsRunNowAndAfter50And150Milliseconds() {
        SettingsWindowController controller(*queue, *application, services->context());
        controller.openWindow();
        controller.scheduleRestore();
        QCOMPARE(controller.restoreRequestID(), 2);
        QCOMPARE(application->activations, 1); // nothing runs inline
        queue->runUntilIdle();
        QCOMPARE(application->activations, 2);
        // Times run from scheduleRestore(). 0.049 s is just short of the second attempt, and 0.001
        // s more reaches 0.05. Then 0.099 s brings the clock to 0.149 and the last step to 0.15,
        // when the third runs. With the activation from opening, that makes four.
        queue->advance(0.049);
        QCOMPARE(application->activations, 2);
        queue->advance(0.001);
        QCOMPARE(application->activations, 3);
        queue->advance(0.099);
        QCOMPARE(application->activations, 3);
        queue->advance(0.001);
        QCOMPARE(application->activations, 4);
        // The attempts do not repeat: after the third, nothing is left in the queue.
        QCOMPARE(queue->pendingCount(), 0u);
        QVERIFY(controller.window()->isVisible());
    }

    void closingWithin150MillisecondsCancelsTheRestAttempts() {
        SettingsWindowController controller(*queue, *application, services->context());
        controller.openWindow();
        controller.scheduleRestore();
        queue->advance(0.1); // the 0 s and 0.05 s attempts
        QCOMPARE(application->activations, 3);
        // At 0.1 s the attempt due at 0.15 is still waiting. If it ran, it would bring back a
        // window the user has just closed.
        controller.window()->close();
        queue->advance(1);
        QCOMPARE(application->activations, 3);
        QVERIFY(!controller.window()->isVisible());
    }

    void aSecondRequestCancelsTheFirst() {
        SettingsWindowController controller(*queue, *application, services->context());
        controller.openWindow();
        controller.scheduleRestore();
        queue->advance(0.02); // the first request's 0 s attempt
        controller.scheduleRestore();
        queue->advance(1);
        // One for opening, one for the first request's immediate attempt, and three for the second
        // request. The first request's attempts at 0.05 and 0.15 s are dropped.
        QCOMPARE(application->activations, 1 + 1 + 3);
    }

    void openingCancelsPendingAttempts() {
        SettingsWindowController controller(*queue, *application, services->context());
        controller.openWindow();
        controller.scheduleRestore();
        // The queue has not run yet, so even the attempt due at 0 s is cancelled, leaving one
        // activation for each of the two openings.
        controller.openWindow();
        queue->advance(1);
        QCOMPARE(application->activations, 2);
    }

    void restoreWithoutAWindowDoesNothing() {
        SettingsWindowController controller(*queue, *application, services->context());
        // A restore never creates the window: without one the ID stays 0 and nothing is queued.
        controller.scheduleRestore();
        QCOMPARE(controller.restoreRequestID(), 0);
        QCOMPARE(queue->pendingCount(), 0u);
        QCOMPARE(controller.window(), nullptr);
    }

    void attemptsOutlivingTheControllerDoNothing() {
        auto* controller = new SettingsWindowController(*queue, *application, services->context());
        // ensureWindow() makes the window without activating, so any count above 0 at the end
        // would come from an attempt.
        controller->ensureWindow();
        controller->scheduleRestore();
        // The attempts are still in the queue when the controller goes, and they must not touch it
        // when they run.
        delete controller;
        queue->advance(1);
        QCOMPARE(application->activations, 0);
    }

    void windowConfiguration_data() {
        QTest::addColumn<WindowKind>("kind");
        QTest::addColumn<QSize>("initialSize");
        QTest::addColumn<QSize>("minimumSize");
        QTest::addColumn<QSize>("maximumSize");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("hasMinimizeButton");
        // QWIDGETSIZE_MAX is the maximum a Qt widget has when none is set, so these rows expect no
        // upper limit. The about row has equal minimum and maximum sizes, which makes that window
        // fixed in size.
        const QSize unbounded(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        QTest::newRow("settings") << WindowKind::settings << QSize(900, 700) << QSize(900, 700) << unbounded
                                  << QStringLiteral("Tavrin") << true;
        // The help and about titles are expected in marked form, which shows that they pass
        // through translation. The settings title must stay plain with the same translator
        // installed.
        QTest::newRow("help") << WindowKind::help << QSize(600, 640) << QSize(540, 520) << unbounded
                              << MarkingTranslator::marked(QStringLiteral("Tavrin 帮助")) << false;
        QTest::newRow("about") << WindowKind::about << QSize(400, 300) << QSize(400, 300) << QSize(400, 300)
                               << MarkingTranslator::marked(QStringLiteral("关于 Tavrin")) << false;
    }
    void windowConfiguration() {
        QFETCH(WindowKind, kind);
        QFETCH(QSize, initialSize);
        QFETCH(QSize, minimumSize);
        QFETCH(QSize, maximumSize);
        QFETCH(QString, title);
        QFETCH(bool, hasMinimizeButton);
        MarkingTranslator translator;
        // Has to be in place before ensureWindow(), because the title is looked up while the
        // window is being made.
        QCoreApplication::installTranslator(&translator);
        SettingsWindowController settings(*queue, *application, services->context());
        HelpWindowController help(*application);
        AboutWindowController about(*application);
        QWidget* window = kind == WindowKind::settings ? settings.ensureWindow()
                          : kind == WindowKind::help   ? help.ensureWindow()
                                                       : about.ensureWindow();
        // Taken out before the comparisons, because a failed comparison returns from the function
        // early.
        QCoreApplication::removeTranslator(&translator);

        QCOMPARE(window->size(), initialSize);
        QCOMPARE(window->minimumSize(), minimumSize);
        QCOMPARE(window->maximumSize(), maximumSize);
        QCOMPARE(window->windowTitle(), title);
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::CustomizeWindowHint); // only the buttons asked for
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // The flag test is turned into a bool because QCOMPARE needs both sides to have the same
        // type.
        QCOMPARE(bool(flags & Qt::WindowMinimizeButtonHint), hasMinimizeButton);
        QVERIFY(!window->windowIcon().isNull());
        QVERIFY(!window->isVisible()); // made, not shown
    }

    void helpAndAboutAreMadeOnceAndHiddenOnClose() {
        HelpWindowController help(*application);
        AboutWindowController about(*application);
        help.openWindow();
        about.openWindow();
        QWidget* helpWindow = help.window();
        QWidget* aboutWindow = about.window();
        help.openWindow();
        about.openWindow();
        QCOMPARE(help.window(), helpWindow);
        QCOMPARE(about.window(), aboutWindow);
        // Two controllers opened twice each: opening a window that is already shown activates
        // again.
        QCOMPARE(application->activations, 4);
        QVERIFY(!helpWindow->close());
        QVERIFY(!aboutWindow->close());
        QVERIFY(!helpWindow->isVisible());
        QVERIFY(!aboutWindow->isVisible());
        // Hiding does not discard the window, so ensureWindow() still finds the first one.
        QCOMPARE(help.ensureWindow(), helpWindow);
        QCOMPARE(about.ensureWindow(), aboutWindow);
    }
};

QTEST_MAIN(WindowControllersTest)
#include "tst_WindowControllers.moc"
