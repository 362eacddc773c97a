// The HUD on GNOME Shell through Tavrin's extension, with the Shell played on the test's own bus: the
// image is drawn at the focused monitor's scale and sent with the anchors and margin as they are; a
// Shell without the extension, or an extension that tells no scales, leaves the HUD to its window.
#include "fakes/FakeLogger.h"
#include "platform/linux/gnome/GnomeShellExtension.h"
#include "platform/linux/gnome/GnomeShellOverlay.h"
#include "platform_linux/DBusStandIn.h"

#include <QDBusMetaType>
#include <QImage>
#include <QMutex>
#include <QtTest>

namespace {
const QSize hudSize(120, 60);

// What Tavrin's render gives at a scale: the HUD's size times the scale, in one colour.
QImage solidHud(double scale) {
    QImage image((QSizeF(hudSize) * scale).toSize(), QImage::Format_ARGB32);
    // Half-transparent on purpose: premultiplying changes the colour bytes (10 becomes about 5),
    // so sending the straight image would show in the byte comparison.
    image.fill(QColor(10, 20, 30, 128));
    return image;
}

struct Sent {
    int width = 0;
    int height = 0;
    int stride = 0;
    int byteCount = 0;
    int monitor = 0;
    uint anchors = 0;
    int margin = 0;
    double scale = 0;
};

// Tavrin's side: its client of the extension, and the overlay on it.
struct OverlayOnShell {
    // Declaration order matters: the extension takes the logger and the overlay takes the
    // extension, so each is built after what it refers to and destroyed before it.
    FakeLogger logger;
    GnomeShellExtension extension{QDBusConnection::sessionBus(), logger};
    GnomeShellOverlay overlay{extension};
};

// Follows ShowHud's argument order: image bytes, width, height, stride, monitor, anchors, margin,
// scale. The bytes come first on the wire but only their count is kept. The call must carry at
// least eight arguments, as at() does not check in release builds.
Sent sentOf(const QDBusMessage& call) {
    const QVariantList arguments = call.arguments();
    return {arguments.at(1).toInt(), arguments.at(2).toInt(),
            arguments.at(3).toInt(), int(arguments.at(0).toByteArray().size()),
            arguments.at(4).toInt(), arguments.at(5).toUInt(),
            arguments.at(6).toInt(), arguments.at(7).toDouble()};
}
} // namespace

class TestGnomeShellOverlay : public QObject {
    Q_OBJECT

    std::unique_ptr<DBusStandIn> shell_;
    // Held by the GetMonitorScales and ShowHud handlers while they read scales_ and shownScale_.
    QMutex mutex_;
    QList<double> scales_;
    double shownScale_ = 0; // what ShowHud answers; 0: the scale it was sent

    // The Shell with Tavrin's extension: the focused window on `focusMonitor`; GetMonitorScales
    // answers `scales` (primary monitor 1) unless `tellsScales` is false.
    void startShell(int focusMonitor, const QList<double>& scales, bool tellsScales = true) {
        shell_ = std::make_unique<DBusStandIn>(GnomeShellExtension::shellService, QStringLiteral("/"));
        // A failure here returns from this helper only; the calling test goes on, already marked
        // as failed.
        QVERIFY(shell_->isReady());
        scales_ = scales;
        // The last value is the focused monitor's index, with -1 for no focus.
        shell_->answer(QStringLiteral("GetFocus"), [focusMonitor](const QDBusMessage&) {
            return QVariantList{QStringLiteral("foo"), QStringLiteral("Foo"), 42u, focusMonitor};
        });
        shell_->answer(QStringLiteral("GetCurrentInputSource"),
                       [](const QDBusMessage&) { return QVariantList{-1}; });
        shell_->answer(QStringLiteral("GetCapsLock"),
                       [](const QDBusMessage&) { return QVariantList{false}; });
        if (tellsScales)
            shell_->answer(QStringLiteral("GetMonitorScales"), [this](const QDBusMessage&) {
                QMutexLocker lock(&mutex_);
                return QVariantList{QVariant::fromValue(scales_), 1};
            });
        shell_->answer(QStringLiteral("ShowHud"), [this](const QDBusMessage& call) {
            QMutexLocker lock(&mutex_);
            // Normally the scale that was sent comes back, which means the image fitted. A
            // positive shownScale_ plays a monitor whose scale has changed since it was told.
            const double scale = shownScale_ > 0 ? shownScale_ : call.arguments().at(7).toDouble();
            // The first value is the monitor shown on; a request for -1 is answered with 0.
            return QVariantList{std::max(call.arguments().at(4).toInt(), 0), scale};
        });
        shell_->answer(QStringLiteral("HideHud"), [](const QDBusMessage&) { return QVariantList{}; });
    }

    // Until the overlay has asked for the scales and had its answer.
    void waitForScales(GnomeShellExtension& extension) {
        // The order matters: the scales are asked for once the extension is there, and settle()
        // then lets the answer through, so that a following show() already knows them.
        QTRY_VERIFY(extension.isAvailable());
        QTRY_COMPARE(shell_->calls(QStringLiteral("GetMonitorScales")).size(), 1);
        shell_->settle(QDBusConnection::sessionBus());
    }

private Q_SLOTS:
    // QtDBus can only marshal a list of doubles once its type is registered, so this comes before
    // any test sends one.
    void initTestCase() { qDBusRegisterMetaType<QList<double>>(); }

    void cleanup() {
        shell_.reset();
        // The test object is shared by all tests, so a scale set by one would otherwise make
        // ShowHud answer wrongly in the next.
        shownScale_ = 0;
    }

    void sendsTheImageDrawnAtTheFocusedMonitorsScale_data() {
        QTest::addColumn<int>("focusMonitor");
        QTest::addColumn<QList<double>>("scales");
        QTest::addColumn<int>("anchors");
        QTest::addColumn<double>("expectedScale");
        QTest::addColumn<uint>("expectedAnchors");

        const int bottom = Qt::BottomEdge;
        const int topLeft = Qt::TopEdge | Qt::LeftEdge;
        // The expected anchors are the Qt::Edge bits unchanged: bottom is 8, top (1) with left (2)
        // is 3, and centred is 0.
        QTest::newRow("scale 1, bottom") << 0 << QList<double>{1.0, 2.0} << bottom << 1.0 << 8u;
        QTest::newRow("scale 2, top left") << 1 << QList<double>{1.0, 2.0} << topLeft << 2.0 << 3u;
        QTest::newRow("fractional 1.5, centred") << 0 << QList<double>{1.5} << 0 << 1.5 << 0u;
        // The primary monitor is index 1, not 0, so falling back to the first scale in the list
        // would give 1.0 and fail.
        QTest::newRow("no focus: the primary monitor's")
            << -1 << QList<double>{1.0, 2.0} << bottom << 2.0 << 8u;
        QTest::newRow("an unknown monitor: the primary's")
            << 5 << QList<double>{1.0, 2.0} << bottom << 2.0 << 8u;
        QTest::newRow("a scale beyond any: bounded")
            << 0 << QList<double>{100.0, 2.0} << bottom << GnomeShellOverlay::maxScale << 8u;
    }

    void sendsTheImageDrawnAtTheFocusedMonitorsScale() {
        QFETCH(int, focusMonitor);
        QFETCH(QList<double>, scales);
        QFETCH(int, anchors);
        QFETCH(double, expectedScale);
        QFETCH(uint, expectedAnchors);
        startShell(focusMonitor, scales);
        OverlayOnShell tavrin;
        waitForScales(tavrin.extension);

        QList<double> drawnAt;
        QSignalSpy frames(&tavrin.overlay, &GnomeShellOverlay::frameShown);
        // The screen name plays no part in the expectations: the monitor sent is compared with the
        // index from GetFocus.
        QVERIFY(tavrin.overlay.show(QStringLiteral("XWAYLAND0"), Qt::Edges::fromInt(anchors), 24, hudSize,
                                    [&drawnAt](double scale) {
                                        drawnAt.append(scale);
                                        return solidHud(scale);
                                    }));
        QTRY_COMPARE(frames.size(), 1);
        // One entry means one drawing: when the Shell confirms the scale, nothing is drawn again.
        QCOMPARE(drawnAt, QList<double>{expectedScale});
        const QList<QDBusMessage> calls = shell_->calls(QStringLiteral("ShowHud"));
        QCOMPARE(calls.size(), 1);
        const Sent sent = sentOf(calls.constFirst());
        // For scale 1.5 the 120x60 HUD gives 180x90 pixels, a stride of 720 bytes and 64800 bytes
        // in all, without padding between rows.
        const QSize pixels = (QSizeF(hudSize) * expectedScale).toSize();
        QCOMPARE(QSize(sent.width, sent.height), pixels);
        QCOMPARE(sent.stride, pixels.width() * 4);
        QCOMPARE(sent.byteCount, sent.stride * pixels.height());
        // The index goes out as the Shell told it, even -1 or 5, although the scale was then taken
        // from the primary monitor.
        QCOMPARE(sent.monitor, focusMonitor);
        QCOMPARE(sent.anchors, expectedAnchors);
        QCOMPARE(sent.margin, 24);
        QCOMPARE(sent.scale, expectedScale);
        // Premultiplied, in the machine's byte order: what the extension hands Cogl.
        const QByteArray bytes = calls.constFirst().arguments().at(0).toByteArray();
        const QImage premultiplied =
            solidHud(expectedScale).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The image has one colour, so its first four bytes stand for every pixel.
        QCOMPARE(bytes.left(4), QByteArray(reinterpret_cast<const char*>(premultiplied.constBits()), 4));

        tavrin.overlay.hide();
        QTRY_COMPARE(shell_->calls(QStringLiteral("HideHud")).size(), 1);
    }

    // The monitor's scale changed after the Shell told it: the HUD is drawn again at the new one.
    void drawsAgainWhenTheShellTellsAnotherScale() {
        startShell(0, {1.0});
        // The Shell tells scale 1 through GetMonitorScales but answers ShowHud with 2, as if the
        // scale changed in between.
        shownScale_ = 2;
        OverlayOnShell tavrin;
        waitForScales(tavrin.extension);

        QList<double> drawnAt;
        QSignalSpy frames(&tavrin.overlay, &GnomeShellOverlay::frameShown);
        QVERIFY(tavrin.overlay.show(QString(), Qt::BottomEdge, 24, hudSize, [&drawnAt](double scale) {
            drawnAt.append(scale);
            return solidHud(scale);
        }));
        QTRY_COMPARE(frames.size(), 1);
        // The first image is drawn at 1.0 and, after the answer, another at 2.0; the last ShowHud
        // therefore carries 240 pixels of width. A single frameShown was counted for the two
        // drawings.
        QCOMPARE(drawnAt, (QList<double>{1.0, 2.0}));
        QCOMPARE(sentOf(shell_->calls(QStringLiteral("ShowHud")).constLast()).width, hudSize.width() * 2);
    }

    void leavesTheHudToItsWindowWhenTheShellCannotShowIt_data() {
        QTest::addColumn<bool>("hasExtension");
        QTest::addColumn<bool>("tellsScales");
        QTest::newRow("no extension") << false << false;
        QTest::newRow("an extension that tells no scales") << true << false;
    }

    void leavesTheHudToItsWindowWhenTheShellCannotShowIt() {
        QFETCH(bool, hasExtension);
        QFETCH(bool, tellsScales);
        if (hasExtension) {
            startShell(0, {2.0}, tellsScales);
        } else {
            // The Shell's bus name is taken but no method is given an answer, which is how a Shell
            // without the extension looks.
            shell_ = std::make_unique<DBusStandIn>(GnomeShellExtension::shellService, QStringLiteral("/"));
            QVERIFY(shell_->isReady());
        }
        OverlayOnShell tavrin;
        QTRY_VERIFY(tavrin.extension.hasAnswered());
        if (hasExtension)
            waitForScales(tavrin.extension);
        bool drawn = false;
        QVERIFY(!tavrin.overlay.show(QString(), Qt::BottomEdge, 24, hudSize, [&drawn](double scale) {
            drawn = true;
            return solidHud(scale);
        }));
        // Lets any call still under way arrive first; otherwise the check for no ShowHud could
        // pass merely by being early.
        shell_->settle(QDBusConnection::sessionBus());
        QVERIFY(!drawn);
        QVERIFY(shell_->calls(QStringLiteral("ShowHud")).isEmpty());
    }
};

// Needs no display: QImage works without a GUI application, and the rest is D-Bus.
QTEST_GUILESS_MAIN(TestGnomeShellOverlay)
#include "tst_GnomeShellOverlay.moc"
