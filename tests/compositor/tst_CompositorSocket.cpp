// The compositor's socket is tried again after waits that double up to half a minute, on virtual time,
// and a connection that opened starts the waits over; one held by another user is refused.
#include "platform/linux/compositor/CompositorSocket.h"

#include "fakes/FakeMainQueue.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {
// The server and the sockets under test both take their path from here, so they meet at the same
// place; the temporary folder stands in when XDG_RUNTIME_DIR is unset.
QString socketPath() {
    return qEnvironmentVariable("XDG_RUNTIME_DIR", QDir::tempPath()) + QStringLiteral("/compositor.sock");
}
} // namespace

class TestCompositorSocket : public QObject {
    Q_OBJECT

    FakeMainQueue queue_;
    // Listens only once a test calls listen(); until then a connection to socketPath() fails,
    // which the tests of the waits count on.
    QLocalServer server_;

    // Runs virtual time on by `seconds`; true when that brought a new attempt to connect.
    bool triedAgainAfter(double seconds, QSignalSpy& closed, QSignalSpy& opened) {
        // An attempt ends in either signal, so the sum of both counts grows whichever way it goes.
        // The events are processed after the queue has advanced, to deliver what the attempt set
        // off.
        const qsizetype before = closed.size() + opened.size();
        queue_.advance(seconds);
        QCoreApplication::processEvents();
        return closed.size() + opened.size() > before;
    }

private Q_SLOTS:
    void cleanup() {
        server_.close();
        // Clears a socket file left at the path, so that the next test starts with nothing there.
        QLocalServer::removeServer(socketPath());
    }

    void waitsDoubleUpToHalfAMinute() {
        CompositorSocket socket(queue_, socketPath());
        QSignalSpy closed(&socket, &CompositorSocket::closed);
        QSignalSpy opened(&socket, &CompositorSocket::opened);
        socket.open();
        // The first attempt comes from open() itself, with no virtual time run.
        QTRY_COMPARE(closed.size(), 1);
        QVERIFY(!closed.constFirst().constFirst().toString().isEmpty()); // the reason, for the user

        // Doubling 16 would give 32, so the limit of 30 takes over, and the repeats show that it
        // stays.
        const QList<double> waits{0.5, 1, 2, 4, 8, 16, 30, 30, 30};
        for (const double wait : waits) {
            // Each wait is checked from both sides: for 4, nothing happens by 3.99 s and the
            // attempt comes with the last 0.01 s. The two steps add up to the whole wait, so the
            // next one is measured from its own start.
            QVERIFY2(!triedAgainAfter(wait - 0.01, closed, opened), qPrintable(QString::number(wait)));
            QVERIFY2(triedAgainAfter(0.01, closed, opened), qPrintable(QString::number(wait)));
        }
        QCOMPARE(opened.size(), 0);
        // One failure for each wait, plus the one from open().
        QCOMPARE(closed.size(), waits.size() + 1);
    }

    void anOpenedConnectionStartsTheWaitsOver() {
        CompositorSocket socket(queue_, socketPath());
        QSignalSpy closed(&socket, &CompositorSocket::closed);
        QSignalSpy opened(&socket, &CompositorSocket::opened);
        QSignalSpy arrived(&socket, &CompositorSocket::arrived);
        socket.open();
        QTRY_COMPARE(closed.size(), 1);
        // Two failures move the wait on from 0.5 s to 2 s; without them, a return to the first
        // wait could not be told from no change.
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
        // Only this connection is dropped; server_ goes on listening, so the next attempt can
        // open.
        compositor->abort();
        QTRY_COMPARE(closed.size(), closes + 1);
        QCOMPARE(socket.received(), QByteArray());
        QVERIFY(!socket.isOpen());
        // 0.49 and 0.01 make the first wait of 0.5 s; waits that had gone on doubling would now be
        // at 4 s.
        QVERIFY(!triedAgainAfter(0.49, closed, opened));
        QVERIFY(triedAgainAfter(0.01, closed, opened));
        QTRY_COMPARE(opened.size(), 2);
        QCOMPARE(closed.size(), closes + 1);
    }

    // Another user's process holding the path could tell anything: refused as it connects, tried again.
    void aSocketOfAnotherUserIsRefused() {
        // Only root can start a process under another uid with setpriv.
        if (geteuid() != 0)
            QSKIP("needs root, to listen as another user");
        QTemporaryDir folder(QStringLiteral("/tmp/tavrin-stranger-XXXXXX"));
        // A QTemporaryDir is its owner's alone; the other user needs to enter it and write there
        // to bind the socket.
        QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                         QFileDevice::WriteOther | QFileDevice::ExeOther));
        const QString path = folder.path() + QStringLiteral("/compositor.sock");
        QProcess stranger;
        stranger.start(QStringLiteral("setpriv"),
                       {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                        QStringLiteral("--clear-groups"), QStringLiteral("/usr/bin/python3"),
                        QStringLiteral("-c"),
                        QStringLiteral("import socket, sys, time\n"
                                       "s = socket.socket(socket.AF_UNIX)\ns.bind(sys.argv[1])\ns.listen()\n"
                                       "print('ready', flush=True)\ntime.sleep(60)"),
                        path});
        // "ready" is printed after listen(), so the refusal below cannot be mistaken for a socket
        // that is not there yet.
        QVERIFY(stranger.waitForReadyRead(10000));
        CompositorSocket socket(queue_, path);
        QSignalSpy closed(&socket, &CompositorSocket::closed);
        QSignalSpy opened(&socket, &CompositorSocket::opened);
        socket.open();
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(closed.constFirst().constFirst().toString(),
                 QStringLiteral("it belongs to another user (uid 65534)"));
        QCOMPARE(opened.size(), 0);
        QVERIFY(!socket.isOpen());
        // A refusal is followed by the same first wait as a failed connection.
        QVERIFY(triedAgainAfter(CompositorSocket::firstRetrySeconds, closed, opened));
        QTRY_COMPARE(closed.size(), 2);
        // Still none after two attempts: a refused connection is never announced as opened.
        QCOMPARE(opened.size(), 0);
        stranger.kill();
        stranger.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestCompositorSocket)
#include "tst_CompositorSocket.moc"
