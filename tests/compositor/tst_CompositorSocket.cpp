// The compositor's socket is tried again after waits that double up to half a minute, on virtual time,
// and a connection that opened starts the waits over.
#include "platform/linux/compositor/CompositorSocket.h"

#include "fakes/FakeMainQueue.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QtTest>

namespace {
QString socketPath() {
    return qEnvironmentVariable("XDG_RUNTIME_DIR", QDir::tempPath()) + QStringLiteral("/compositor.sock");
}
} // namespace

class TestCompositorSocket : public QObject {
    Q_OBJECT

    FakeMainQueue queue_;
    QLocalServer server_;

    // Runs virtual time on by `seconds`; true when that brought a new attempt to connect.
    bool triedAgainAfter(double seconds, QSignalSpy& closed, QSignalSpy& opened) {
        const qsizetype before = closed.size() + opened.size();
        queue_.advance(seconds);
        QCoreApplication::processEvents();
        return closed.size() + opened.size() > before;
    }

private Q_SLOTS:
    void cleanup() {
        server_.close();
        QLocalServer::removeServer(socketPath());
    }

    void waitsDoubleUpToHalfAMinute() {
        CompositorSocket socket(queue_, socketPath());
        QSignalSpy closed(&socket, &CompositorSocket::closed);
        QSignalSpy opened(&socket, &CompositorSocket::opened);
        socket.open();
        QTRY_COMPARE(closed.size(), 1);
        QVERIFY(!closed.constFirst().constFirst().toString().isEmpty()); // the reason, for the user

        const QList<double> waits{0.5, 1, 2, 4, 8, 16, 30, 30, 30};
        for (const double wait : waits) {
            QVERIFY2(!triedAgainAfter(wait - 0.01, closed, opened), qPrintable(QString::number(wait)));
            QVERIFY2(triedAgainAfter(0.01, closed, opened), qPrintable(QString::number(wait)));
        }
        QCOMPARE(opened.size(), 0);
        QCOMPARE(closed.size(), waits.size() + 1);
    }

    void anOpenedConnectionStartsTheWaitsOver() {
        CompositorSocket socket(queue_, socketPath());
        QSignalSpy closed(&socket, &CompositorSocket::closed);
        QSignalSpy opened(&socket, &CompositorSocket::opened);
        QSignalSpy arrived(&socket, &CompositorSocket::arrived);
        socket.open();
        QTRY_COMPARE(closed.size(), 1);
        QVERIFY(triedAgainAfter(0.5, closed, opened));
        QVERIFY(triedAgainAfter(1, closed, opened)); // the next wait: 2 s

        QVERIFY(server_.listen(socketPath()));
        QVERIFY(triedAgainAfter(2, closed, opened));
        QTRY_COMPARE(opened.size(), 1);
        QVERIFY(socket.isOpen());
        QTRY_VERIFY(server_.hasPendingConnections());
        QLocalSocket* compositor = server_.nextPendingConnection();
        compositor->write("i3-ipc");
        compositor->flush();
        QTRY_COMPARE(socket.received(), QByteArray("i3-ipc"));
        QVERIFY(!arrived.isEmpty());

        // The compositor restarts its IPC: what arrived from the old one is gone, the first wait is back.
        const qsizetype closes = closed.size();
        compositor->abort();
        QTRY_COMPARE(closed.size(), closes + 1);
        QCOMPARE(socket.received(), QByteArray());
        QVERIFY(!socket.isOpen());
        QVERIFY(!triedAgainAfter(0.49, closed, opened));
        QVERIFY(triedAgainAfter(0.01, closed, opened));
        QTRY_COMPARE(opened.size(), 2);
        QCOMPARE(closed.size(), closes + 1);
    }
};

QTEST_GUILESS_MAIN(TestCompositorSocket)
#include "tst_CompositorSocket.moc"
