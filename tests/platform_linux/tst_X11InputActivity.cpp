#include "platform_linux/XServerSession.h"

#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/X11InputActivity.h"

#include <QSignalSpy>
#include <QtTest>

class TestX11InputActivity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(session_.error().isEmpty(), qPrintable(session_.error()));
        x11_ = std::make_unique<X11Connection>(session_.display());
        QVERIFY(x11_->isConnected());
        activity_ = std::make_unique<X11InputActivity>(*x11_);
        QVERIFY(activity_->isAvailable());
    }

    void releasesAreTold_data() {
        QTest::addColumn<QStringList>("input"); // xdotool arguments
        QTest::addColumn<bool>("isTold");
        QTest::newRow("key") << QStringList{"key", "a"} << true;
        QTest::newRow("modifier alone") << QStringList{"key", "shift"} << true;
        QTest::newRow("left click") << QStringList{"click", "1"} << true;
        QTest::newRow("wheel") << QStringList{"click", "4"} << false;
        QTest::newRow("key held down") << QStringList{"keydown", "b"} << false;
    }

    void releasesAreTold() {
        QFETCH(QStringList, input);
        QFETCH(bool, isTold);
        QSignalSpy released(activity_.get(), &X11InputActivity::inputReleased);
        QCOMPARE(session_.run(QStringList{"xdotool"} + input), 0);
        readEverythingSent();
        QCOMPARE(!released.isEmpty(), isTold);
        session_.run({"xdotool", "keyup", "b"}); // lets go of a held key
        readEverythingSent();
    }

private:
    // The server queues events for this connection as it makes them, so once a round trip made after the
    // input is answered, every event of the input has arrived; they are handed out on the next loop turn.
    void readEverythingSent() {
        xcb_connection_t* c = x11_->connection();
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        x11_->flush();
        QCoreApplication::processEvents();
    }

    XServerSession session_;
    std::unique_ptr<X11Connection> x11_;
    std::unique_ptr<X11InputActivity> activity_;
};

QTEST_GUILESS_MAIN(TestX11InputActivity)
#include "tst_X11InputActivity.moc"
