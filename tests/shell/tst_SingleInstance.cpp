/*
 * Plays the running program and the later starts in one process: one SingleInstance listens on a
 * socket path while others hand requests to it. Signal spies record what arrives, and raw sockets
 * or leftover files take the part of odd peers and crashed runs. Both ends share one thread, so a
 * request is read only when the test lets the event loop run, which is why hand-offs are followed
 * by a wait or a QTRY check. The instances are local to their tests, so the same path can be bound
 * again by the next one.
 */
#include "platform/linux/reopen/SingleInstance.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Lets a request be a column in the data tables and be fetched from them.
Q_DECLARE_METATYPE(SingleInstance::Request)

namespace {
// Binds a Unix socket at `path` and closes it without removing the file, as a crashed run leaves it.
bool leaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    // The name has to be shorter than sun_path, so that at least one zero byte of the cleared
    // address is left to end it.
    if (fd < 0 || bytes.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::copy(bytes.cbegin(), bytes.cend(), address.sun_path);
    // Binding creates the file, but nothing ever listens on it, so a later connection is refused.
    const bool isBound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    // Closing a Unix socket does not remove its file; the check makes sure that there really is
    // something stale to take over.
    return isBound && QFileInfo::exists(path);
}

// Sends `bytes` in one connection, in order, and closes it.
void send(const QString& serverName, const QByteArray& bytes) {
    // Connecting and writing need no help from the receiver, since the system queues the
    // connection and the bytes. The receiver reads them once the calling test runs the event loop.
    QLocalSocket socket;
    socket.connectToServer(serverName);
    QVERIFY(socket.waitForConnected(1000));
    socket.write(bytes);
    QVERIFY(socket.waitForBytesWritten(1000));
    socket.disconnectFromServer();
}
} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir folder;
    // An absolute path, so the tests can reach the socket file and the lock file beside it by
    // name.
    QString serverName() const { return folder.filePath(QStringLiteral("tavrin-test")); }

private Q_SLOTS:
    void theSecondStartHandsAReopenToTheFirst() {
        SingleInstance running(serverName());
        QVERIFY2(running.listen(), qPrintable(running.errorString()));
        QSignalSpy reopened(&running, &SingleInstance::reopenRequested);

        SingleInstance later(serverName());
        QVERIFY(later.handOff(SingleInstance::Request::reopen));
        // wait counts only signals emitted while it runs, so this also needs handOff to return
        // before the reopen is announced.
        QVERIFY(reopened.wait(2000));
        // The same object hands off a second time, so a successful hand-off must not use it up.
        QVERIFY(later.handOff(SingleInstance::Request::reopen));
        QTRY_COMPARE(reopened.count(), 2);
    }

    void withNobodyRunningThereIsNoHandOff() {
        // The normal first start: handOff finds nobody, and the same object must still be able to
        // listen afterwards.
        SingleInstance first(serverName());
        QVERIFY(!first.handOff(SingleInstance::Request::reopen));
        QVERIFY(first.listen());
    }

    void aCrashedRunsSocketAndLockAreTakenOver() {
        QVERIFY(leaveStaleSocket(serverName()));
        // The lock of a process that has ended, as QLockFile writes it: pid, program, host.
        QProcess ended;
        // A process that really ran and ended gives a pid that was just released; an invented
        // number might belong to a living process.
        ended.start(QStringLiteral("sleep"), {QStringLiteral("0")});
        QVERIFY(ended.waitForStarted());
        // Read while the process is known to have started, because QProcess gives 0 once it has
        // finished.
        const qint64 endedPid = ended.processId();
        QVERIFY(ended.waitForFinished());
        QFile lock(serverName() + QStringLiteral(".lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // The host has to be this machine's: QLockFile can look up a pid only on its own host, so
        // a foreign name would not show the owner to be gone.
        lock.write(QByteArray::number(endedPid) + "\ntavrin\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();

        SingleInstance restarted(serverName());
        // The socket file exists but nobody listens behind it, so this has to count as nobody
        // running.
        QVERIFY(!restarted.handOff(SingleInstance::Request::reopen));
        QVERIFY2(restarted.listen(), qPrintable(restarted.errorString()));
        QSignalSpy reopened(&restarted, &SingleInstance::reopenRequested);
        // The sender is a temporary, destroyed before the request is read, as a later start that
        // exits straight after handing off.
        QVERIFY(SingleInstance(serverName()).handOff(SingleInstance::Request::reopen));
        QVERIFY(reopened.wait(2000));
    }

    void aRunningInstancesSocketIsNeverTakenOver() {
        // Two starts at once: neither found the other listening; the first to listen keeps the socket.
        SingleInstance running(serverName());
        QVERIFY(running.listen());
        QSignalSpy reopened(&running, &SingleInstance::reopenRequested);
        SingleInstance racing(serverName());
        QVERIFY(!racing.listen());
        QVERIFY(!racing.errorString().isEmpty());
        // The failed listen must not have removed or replaced the socket file: a new hand-off
        // still has to reach the first instance.
        QVERIFY(SingleInstance(serverName()).handOff(SingleInstance::Request::reopen));
        QVERIFY(reopened.wait(2000));
    }

    void onlyTheUserCanReachTheSocket() {
        SingleInstance running(serverName());
        QVERIFY(running.listen());
        const QFile::Permissions permissions = QFileInfo(serverName()).permissions();
        const QFile::Permissions othersAndGroup = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                  QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        // Only the bits of group and others are compared; what the owner may do is left open.
        QCOMPARE(permissions & othersAndGroup, QFile::Permissions());
    }

    void eachRequestArrivesAsItsSignal_data() {
        QTest::addColumn<SingleInstance::Request>("request");
        QTest::addColumn<int>("reopens");
        QTest::addColumn<int>("quits");
        QTest::newRow("reopen") << SingleInstance::Request::reopen << 1 << 0;
        QTest::newRow("quit") << SingleInstance::Request::quit << 0 << 1;
    }

    void eachRequestArrivesAsItsSignal() {
        QFETCH(SingleInstance::Request, request);
        QFETCH(int, reopens);
        QFETCH(int, quits);
        SingleInstance running(serverName());
        QVERIFY(running.listen());
        QSignalSpy reopened(&running, &SingleInstance::reopenRequested);
        QSignalSpy quit(&running, &SingleInstance::quitRequested);
        QVERIFY(SingleInstance(serverName()).handOff(request));
        // Waits for the sum, because waiting for a count of zero would succeed at once. For the
        // quit row the sum reaches 1, and then 0 reopens and 1 quit show that the right signal
        // came.
        QTRY_COMPARE(reopened.count() + quit.count(), 1);
        QCOMPARE(reopened.count(), reopens);
        QCOMPARE(quit.count(), quits);
    }

    void aReopenCarriesTheLaterStartsActivationToken_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("delivered");
        const QString mutters = QStringLiteral("gnome-shell/Tavrin/2187-1-host_TIME1234567");
        QTest::newRow("none") << QString() << QString();
        QTest::newRow("mutter's") << mutters << mutters;
        // Together with the next row this pins the limit: a token of exactly the maximum length
        // arrives, one character more and it is dropped.
        QTest::newRow("the longest") << QString(SingleInstance::maximumActivationTokenLength, u'k')
                                     << QString(SingleInstance::maximumActivationTokenLength, u'k');
        // Left behind, never the reopen: the window then only cannot come to the front by itself.
        QTest::newRow("too long") << QString(SingleInstance::maximumActivationTokenLength + 1, u'k')
                                  << QString();
        QTest::newRow("with a space") << QStringLiteral("a b") << QString();
        // Requests are lines, so this token sent as it is would become the line "reopen token=a"
        // and a second line "quit". The check for no quit at the end of the test is there for this
        // row.
        QTest::newRow("with a line break") << QStringLiteral("a\nquit") << QString();
    }

    void aReopenCarriesTheLaterStartsActivationToken() {
        QFETCH(QString, token);
        QFETCH(QString, delivered);
        SingleInstance running(serverName());
        QVERIFY(running.listen());
        QSignalSpy reopened(&running, &SingleInstance::reopenRequested);
        QSignalSpy quit(&running, &SingleInstance::quitRequested);
        QVERIFY(SingleInstance(serverName()).handOff(SingleInstance::Request::reopen, 0, token));
        QTRY_COMPARE(reopened.count(), 1);
        // The token is the signal's first argument; one that was dropped arrives as an empty
        // string.
        QCOMPARE(reopened.first().first().toString(), delivered);
        QCOMPARE(quit.count(), 0);
    }

    // These lines bypass handOff and whatever it does to a token, so the listening side has to
    // reject them by itself.
    void aBadTokenFromAPeerStillReopens_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("empty") << QByteArrayLiteral("reopen token=\n");
        QTest::newRow("with a space") << QByteArrayLiteral("reopen token=a b\n");
        QTest::newRow("not ASCII") << QByteArray("reopen token=\xe4\xbd\xa0\n");
    }

    void aBadTokenFromAPeerStillReopens() {
        QFETCH(QByteArray, line);
        SingleInstance running(serverName());
        QVERIFY(running.listen());
        QSignalSpy reopened(&running, &SingleInstance::reopenRequested);
        send(serverName(), line);
        QTRY_COMPARE(reopened.count(), 1);
        QCOMPARE(reopened.first().first().toString(), QString());
    }

    void requestsTakenWhileStartUpWaitsAreHeldInOrderThenDelivered() {
        SingleInstance running(serverName());
        QVERIFY(running.listen());
        running.holdRequests();
        // One list for both signals, because two spies would give the counts but not the order
        // between them.
        QList<SingleInstance::Request> delivered;
        connect(&running, &SingleInstance::reopenRequested, this,
                [&delivered] { delivered.append(SingleInstance::Request::reopen); });
        connect(&running, &SingleInstance::quitRequested, this,
                [&delivered] { delivered.append(SingleInstance::Request::quit); });
        send(serverName(), QByteArrayLiteral("reopen\nquit\n"));
        // Time for the connection to be read: nothing may be handed on while held.
        QTest::qWait(200);
        QVERIFY(delivered.isEmpty());
        running.deliverHeldRequests();
        const QList<SingleInstance::Request> inOrder{SingleInstance::Request::reopen,
                                                     SingleInstance::Request::quit};
        // Allows for a delivery that happens only after deliverHeldRequests has returned.
        QTRY_COMPARE(delivered, inOrder);
        // Once delivered, later requests go straight through.
        QVERIFY(SingleInstance(serverName()).handOff(SingleInstance::Request::reopen));
        QTRY_COMPARE(delivered.size(), 3);
    }

    void onlyAWholeRequestLineCounts() {
        SingleInstance running(serverName());
        QVERIFY(running.listen());
        QSignalSpy reopened(&running, &SingleInstance::reopenRequested);
        QSignalSpy quit(&running, &SingleInstance::quitRequested);
        // None of these counts: a request must match the whole line, in lower case, and "reop"
        // never gets its line break before the connection closes.
        send(serverName(), "hello\nreopen now\nREOPEN\nquit please\nQUIT\nreop");
        // Comes on a new connection, so the unfinished "reop" must not be joined to it;
        // "reopreopen" would be no request.
        send(serverName(), "reopen\n");
        QTRY_COMPARE(reopened.count(), 1);
        QCOMPARE(quit.count(), 0);
    }

    void aPeerFloodingTheSocketIsCutOffAndOthersStillGetThrough() {
        SingleInstance running(serverName());
        QVERIFY(running.listen());
        QSignalSpy reopened(&running, &SingleInstance::reopenRequested);
        QLocalSocket flood;
        flood.connectToServer(serverName());
        QVERIFY(flood.waitForConnected(1000));
        // No line break comes within the first 100000 bytes, so a receiver without a limit would
        // have to store them all to find the request behind them.
        flood.write(QByteArray(100000, 'x') + "\nreopen\n");
        // This side never closes the connection, so reaching this state means that the listener
        // cut it.
        QTRY_COMPARE(flood.state(), QLocalSocket::UnconnectedState);
        QVERIFY(SingleInstance(serverName()).handOff(SingleInstance::Request::reopen));
        QTRY_COMPARE(reopened.count(), 1);
    }

    void theDefaultNameIsPrivateToTheUser() {
        // Only the name is examined; nothing listens on it, so a Tavrin running for the same user
        // is not disturbed.
        const QString name = SingleInstance::defaultServerName();
        QVERIFY(name.endsWith(QStringLiteral("/app.tavrin.Tavrin-%1").arg(::getuid())));
        const QFileInfo runtimeFolder(QFileInfo(name).path());
        QVERIFY(runtimeFolder.isDir());
        // The user id in the name only keeps names apart; owning the folder is what keeps the
        // socket private.
        QCOMPARE(runtimeFolder.ownerId(), ::getuid());
    }
};

// The application object made here supplies the event loop that the spies and QTRY checks run,
// without needing a display.
QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_SingleInstance.moc"
