/*
 * Checks when the HUD appears, how long it stays, where it sits and what it draws, by driving one
 * HUDWindowController against fakes. A test typically writes raw preference keys, calls show() and
 * then moves the fake queue's clock with advance(), so hide delays pass without real waiting. The
 * queue, defaults and controller are rebuilt around each test, so window() starts out null and no
 * preference carries over. Sizes and positions are compared as exact pixels, measured against the
 * primary screen's available area.
 */
#include "fakes/FakeCompositingManager.h"
#include "fakes/FakeMainQueue.h"
#include "fakes/FakeScreenOverlay.h"
#include "fakes/FakeUserDefaults.h"
#include "indicators/HUDView.h"
#include "indicators/HUDWindowController.h"
#include "settings/HUDPreferences.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QThread>

// The one HUD window on virtual time, on the offscreen platform's screen.
class HUDWindowControllerTest : public QObject {
    Q_OBJECT
private:
    FakeMainQueue* queue = nullptr;
    FakeUserDefaults* defaults = nullptr;
    // Lives as long as the test object and is not rebuilt by init(), so anything changed on it
    // would carry over into the next test.
    FakeCompositingManager compositingManager;
    HUDWindowController* controller = nullptr;

    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

private Q_SLOTS:
    void init() {
        queue = new FakeMainQueue;
        defaults = new FakeUserDefaults;
        controller = new HUDWindowController(*defaults, *queue, compositingManager);
    }
    void cleanup() {
        // The controller goes first: it was built on references to the defaults and the queue.
        delete controller;
        delete defaults;
        delete queue;
    }

    void noWindowBeforeTheFirstShow() {
        QVERIFY(!controller->window());
        // Building the controller must queue nothing that makes a window later, so ten virtual
        // seconds pass before the second look.
        queue->advance(10);
        QVERIFY(!controller->window());
    }

    void everyShowRestartsTheHideDelay() {
        defaults->setDouble("hudDuration", 2);
        controller->show(HUDKind::capsLock(true));
        HUDView* window = controller->window();
        QVERIFY(window && window->isVisible());
        // The first hide is due at 2 s. The second show comes at 0.5 s and moves the hide to 2.5
        // s.
        queue->advance(0.5);
        controller->show(HUDKind::inputMethod("ABC"));
        QCOMPARE(controller->window(), window);
        QCOMPARE(window->kind(), HUDKind::inputMethod("ABC"));

        // The clock now stands at 2.499 s, past the first deadline and one millisecond short of
        // the second.
        queue->advance(1.999);
        QVERIFY(window->isVisible()); // the first show's hide, due at 2 s, did nothing
        queue->advance(0.001);
        QVERIFY(!window->isVisible());
        QCOMPARE(queue->now(), 2.5);

        // A show after the hide must bring back the same window object, not make a second one.
        controller->show(HUDKind::capsLock(false));
        QCOMPARE(controller->window(), window);
        QVERIFY(window->isVisible());
    }

    void hideDelay_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("delay");
        // An invalid QVariant stands for a key that was never written.
        QTest::newRow("unset") << QVariant() << 2.0;
        QTest::newRow("zero") << QVariant(0.0) << 2.0;
        QTest::newRow("negative") << QVariant(-3.0) << 2.0;
        QTest::newRow("within the slider's range") << QVariant(3.5) << 3.5;
        QTest::newRow("half a second, below the slider's range") << QVariant(0.5) << 0.5;
        QTest::newRow("above the slider's range") << QVariant(90.0) << 90.0;
        // Finite values above the slider's range are kept up to one hour, so 90 stays 90 while
        // 1e10 is cut to 3600. Infinity is not cut to the cap: like zero, negative numbers and NaN
        // it gives the default of 2 s.
        QTest::newRow("longer than an hour") << QVariant(1e10) << 3600.0;
        QTest::newRow("infinite") << QVariant(qInf()) << 2.0;
        QTest::newRow("not a number") << QVariant(qQNaN()) << 2.0;
    }
    void hideDelay() {
        QFETCH(QVariant, stored);
        QFETCH(double, delay);
        if (stored.isValid())
            defaults->setDouble("hudDuration", stored.toDouble());
        controller->show(HUDKind::capsLock(true));
        // The two steps bracket the deadline to a millisecond: with 3.5 stored, the window is
        // still there at 3.499 s and gone at 3.5 s.
        queue->advance(delay - 0.001);
        QVERIFY(controller->window()->isVisible());
        queue->advance(0.001);
        QVERIFY(!controller->window()->isVisible());
    }

    void showFromAnotherThreadLandsOnTheMainQueue() {
        // The call to show() returns on the other thread without touching a window; the work waits
        // in the fake queue until this thread runs it. Joining the thread first makes the null
        // check below meaningful, because the show has certainly been asked for by then.
        QThread* thread =
            QThread::create([this] { controller->show(HUDKind::inputMethod(QStringLiteral("五笔"))); });
        thread->start();
        QVERIFY(thread->wait(5000));
        delete thread;
        QVERIFY(!controller->window());
        queue->runUntilIdle();
        QVERIFY(controller->window() && controller->window()->isVisible());
        QCOMPARE(controller->window()->kind(), HUDKind::inputMethod(QStringLiteral("五笔")));
    }

    void windowFitsThePlateAndStaysCentred() {
        controller->show(HUDKind::capsLock(true));
        HUDView* window = controller->window();
        QCOMPARE(window->size(), QSize(118, 58));
        QCOMPARE(window->geometry().center().x(), available().center().x());
        // QRect::bottom() is the last row inside the rectangle, hence the + 1 on both sides. If
        // the available area ends at row 799, the window ends at row 775, which leaves 24 free
        // rows.
        QCOMPARE(window->geometry().bottom() + 1, available().bottom() + 1 - 24);

        // A longer text widens the window that is already showing, so its left edge has to move as
        // well to keep the centre in place.
        controller->show(HUDKind::inputMethod("Japanese (Kana 86)"));
        QCOMPARE(window->size(), QSize(248, 58));
        QCOMPARE(window->geometry().center().x(), available().center().x());
    }

    void windowDrawsThePlate() {
        // Full opacity makes the plate's alpha exactly 255, so a pixel on the plate can be told
        // from one outside it.
        defaults->setDouble("hudBackgroundOpacity", 1.0);
        controller->show(HUDKind::capsLock(true));
        const QImage image = controller->window()->grab().toImage();
        QCOMPARE(image.size(), QSize(118, 58));
        // The corner pixel lies outside the plate's shape and stays transparent, while the pixel
        // near the left edge at half height is on the plate.
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(image.pixelColor(6, 28).alpha(), 255);
        QVERIFY(image.pixelColor(22, 17).red() >= 245); // the key top
    }

    void readsThePreferencesAfreshOnEveryShow() {
        defaults->setString("hudPosition", "topLeft");
        controller->show(HUDKind::capsLock(true));
        QCOMPARE(controller->window()->pos(), available().topLeft() + QPoint(24, 24));

        defaults->setString("hudPosition", "topRight");
        defaults->setDouble("hudScale", 1.2);
        defaults->setString("hudTextColor", "yellow");
        controller->show(HUDKind::capsLock(true));
        HUDView* window = controller->window();
        QCOMPARE(window->size(), QSize(142, 70)); // 118 × 58 scaled by 1.2, rounded
        QCOMPARE(window->geometry().topRight(), available().topRight() + QPoint(-24, 24));
        // The font scales with the plate from 24 at scale 1: 24 × 1.2 is 28.8, and the scale of 2
        // below gives 48.
        QCOMPARE(window->appearance().fontSize, 28.8);
        QCOMPARE(window->appearance().textColor, QColor::fromRgbF(1.0f, 0.88f, 0.42f));

        // Beyond the slider's 120 %: the size the user wrote, not the slider's largest.
        defaults->setDouble("hudScale", 2);
        controller->show(HUDKind::capsLock(true));
        QCOMPARE(window->size(), QSize(236, 116));
        QCOMPARE(window->appearance().fontSize, 48.0);
    }

    void anOverlayShowsTheHudInsteadOfTheWindow_data() {
        QTest::addColumn<QString>("position");
        QTest::addColumn<Qt::Edges>("anchors");
        // An axis without an anchor stands for centring, so bottomCenter names only the bottom
        // edge and center names no edge.
        QTest::newRow("bottom centre") << "bottomCenter" << Qt::Edges(Qt::BottomEdge);
        QTest::newRow("top left") << "topLeft" << (Qt::TopEdge | Qt::LeftEdge);
        QTest::newRow("centre") << "center" << Qt::Edges();
    }
    void anOverlayShowsTheHudInsteadOfTheWindow() {
        QFETCH(QString, position);
        QFETCH(Qt::Edges, anchors);
        FakeScreenOverlay overlay;
        controller->setOverlay(&overlay);
        defaults->setString("hudPosition", position);
        defaults->setDouble("hudDuration", 2);
        controller->show(HUDKind::capsLock(true));
        QVERIFY(!controller->window());
        QVERIFY(overlay.isShown);
        QCOMPARE(overlay.shownOn, QGuiApplication::primaryScreen()->name());
        QCOMPARE(overlay.shownAnchors, anchors);
        QCOMPARE(overlay.shownMargin, 24);
        QCOMPARE(overlay.shownSize, QSize(118, 58));
        // Drawn at the screen's scale: 1.5 gives 177 × 87 pixels of the same plate.
        const QImage image = overlay.lastRender(1.5);
        QCOMPARE(image.size(), QSize(177, 87));
        QCOMPARE(image.devicePixelRatio(), 1.5);
        // The expected image is rendered here from the same preferences, so colours and text are
        // compared pixel by pixel without a stored picture.
        QCOMPARE(image, HUDView::render(HUDKind::capsLock(true),
                                        HUDAppearance::read(HUDPreferences(*defaults)), 1.5));

        // The hide delay runs on the same queue for the overlay as for the window.
        queue->advance(2);
        QVERIFY(!overlay.isShown);
    }

    void theWindowShowsWhatTheOverlayCannot() {
        FakeScreenOverlay overlay;
        overlay.accepts = false;
        controller->setOverlay(&overlay);
        controller->show(HUDKind::capsLock(true));
        QVERIFY(controller->window() && controller->window()->isVisible());
        // Once the overlay shows again the window goes.
        overlay.accepts = true;
        controller->show(HUDKind::capsLock(false));
        QVERIFY(overlay.isShown);
        // The window is hidden but not deleted, so window() can still be dereferenced here.
        QVERIFY(!controller->window()->isVisible());
    }

    void backgroundOpacityFollowsThePreferenceWhileShown() {
        controller->show(HUDKind::capsLock(true));
        // No second show() follows: the write alone has to reach the visible window.
        defaults->setDouble("hudBackgroundOpacity", 0.9);
        QCOMPARE(controller->window()->appearance().backgroundOpacity, 0.9);
        // Values that are too low are raised to 0.2, so the plate never fades out completely.
        defaults->setDouble("hudBackgroundOpacity", 0.01);
        QCOMPARE(controller->window()->appearance().backgroundOpacity, 0.2);
    }
};

// Creates the application object that the screen and the window need before the test slots run in
// the order they are declared.
QTEST_MAIN(HUDWindowControllerTest)
#include "tst_HUDWindowController.moc"
