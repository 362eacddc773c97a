// Loading Tavrin's script into KWin, against a stand-in KWin that refuses loads and runs scripts that
// never report, as a busy or restarting KWin does; the waits between tries run on virtual time.
#include "platform/linux/kde/KWinScript.h"
#include "platform/linux/kde/KWinWindowReports.h"
#include "platform_linux/DBusStandIn.h"

#include "fakes/FakeLogger.h"
#include "fakes/FakeMainQueue.h"
#include "fakes/StdoutCapture.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStandardPaths>
#include <QtTest>

namespace {
const QString scriptPathPrefix = QStringLiteral("/Scripting/Script");
// A script of another program, or of a Tavrin that ended without unloading its own.
const QString otherScript = QStringLiteral("tavrin-focus-1-1");

// KWin's script list as the stand-in keeps it: a script's id is its place in the list, so ids are
// reused once a script is gone.
struct KWinScripts {
    QMutex mutex;
    QStringList names;
    int refusalsLeft = 0;
    // Loads whose script never reports itself: KWin evaluated it and it failed, or `run` reached another
    // script, which reports under its own name.
    int silentLoadsLeft = 0;
};

QStringList secondArguments(const QList<QDBusMessage>& calls) {
    QStringList values;
    for (const QDBusMessage& call : calls)
        values.append(call.arguments().value(1).toString());
    return values;
}

QStringList firstArguments(const QList<QDBusMessage>& calls) {
    QStringList values;
    for (const QDBusMessage& call : calls)
        values.append(call.arguments().value(0).toString());
    return values;
}

QString scriptFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/tavrin");
}
} // namespace

class TestKWinScript : public QObject {
    Q_OBJECT

    FakeLogger logger_;
    KWinWindowReports reports_{logger_};
    std::unique_ptr<DBusStandIn> kwin_;
    KWinScripts scripts_;

    int loads() { return int(kwin_->calls(QStringLiteral("loadScript")).size()); }
    void settle() { kwin_->settle(QDBusConnection::sessionBus()); }

    void reportStarted(const QString& name) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            KWinWindowReports::serviceName, KWinWindowReports::objectPath,
            QStringLiteral("app.tavrin.Tavrin.KWin1"), QStringLiteral("ScriptStarted"));
        call << name;
        kwin_->connection().send(call);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(reports_.exportOn(QDBusConnection::sessionBus()));
        kwin_ = std::make_unique<DBusStandIn>(KWinScript::kwinService, QStringLiteral("/Scripting"));
        QVERIFY(kwin_->isReady());
        kwin_->answer(QStringLiteral("loadScript"), [this](const QDBusMessage& call) {
            QMutexLocker lock(&scripts_.mutex);
            const QString name = call.arguments().value(1).toString();
            if (scripts_.refusalsLeft > 0 || scripts_.names.contains(name)) {
                scripts_.refusalsLeft = std::max(0, scripts_.refusalsLeft - 1);
                return std::optional(QVariantList{-1});
            }
            scripts_.names.append(name);
            return std::optional(QVariantList{int(scripts_.names.size() - 1)});
        });
        kwin_->answer(QStringLiteral("unloadScript"), [this](const QDBusMessage& call) {
            QMutexLocker lock(&scripts_.mutex);
            return std::optional(
                QVariantList{scripts_.names.removeOne(call.arguments().value(0).toString())});
        });
        kwin_->answer(QStringLiteral("isScriptLoaded"), [this](const QDBusMessage& call) {
            QMutexLocker lock(&scripts_.mutex);
            return std::optional(QVariantList{scripts_.names.contains(call.arguments().value(0).toString())});
        });
        kwin_->answer(QStringLiteral("run"), [this](const QDBusMessage& call) -> std::optional<QVariantList> {
            QMutexLocker lock(&scripts_.mutex);
            if (!call.path().startsWith(scriptPathPrefix))
                return std::nullopt;
            const QString name = scripts_.names.value(call.path().mid(scriptPathPrefix.size()).toInt());
            if (name.isEmpty())
                return std::nullopt;
            if (scripts_.silentLoadsLeft > 0) {
                --scripts_.silentLoadsLeft;
                reportStarted(otherScript);
            } else {
                reportStarted(name);
            }
            return QVariantList{};
        });
    }
    void cleanupTestCase() { kwin_.reset(); }
    void init() {
        QMutexLocker lock(&scripts_.mutex);
        scripts_.names.clear();
        scripts_.refusalsLeft = 0;
        scripts_.silentLoadsLeft = 0;
        kwin_->forgetCalls();
    }

    // A refused load (KWin still deleting a script of that name, or too busy to answer) is tried again
    // after a wait that doubles, under a new name each time, until KWin takes it or the tries run out.
    void refusedLoadsAreTriedAgainLater_data() {
        QTest::addColumn<int>("refusals");
        QTest::newRow("taken at once") << 0;
        QTest::newRow("taken on the third try") << 2;
        QTest::newRow("taken on the last try") << KWinScript::loadRetries;
        QTest::newRow("never taken") << KWinScript::loadRetries + 1;
    }
    void refusedLoadsAreTriedAgainLater() {
        QFETCH(int, refusals);
        scripts_.refusalsLeft = refusals;
        StdoutCapture output;
        FakeMainQueue queue;
        KWinScript script(reports_, queue, QDBusConnection::sessionBus());
        QTRY_COMPARE(loads(), 1);
        double wait = KWinScript::firstRetryDelay;
        for (int retry = 1; retry <= std::min(refusals, KWinScript::loadRetries); ++retry, wait *= 2) {
            settle();
            queue.advance(wait * 0.9);
            settle();
            QCOMPARE(loads(), retry); // not before its time
            queue.advance(wait * 0.1);
            QTRY_COMPARE(loads(), retry + 1);
        }
        const bool isTaken = refusals <= KWinScript::loadRetries;
        if (isTaken)
            QTRY_VERIFY(script.isRunning());
        settle();
        queue.advance(600);
        settle();
        QCOMPARE(loads(), std::min(refusals, KWinScript::loadRetries) + 1);
        QCOMPARE(script.isRunning(), isTaken);
        QCOMPARE(output.text().contains("Failed to load Tavrin's KWin script: KWin refused it"), !isTaken);

        const QStringList names = secondArguments(kwin_->calls(QStringLiteral("loadScript")));
        QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), names.size());
        QCOMPARE(script.scriptName(), names.last());
        for (const QString& name : names)
            QVERIFY2(
                name.startsWith(QStringLiteral("tavrin-focus-%1-").arg(QCoreApplication::applicationPid())),
                qPrintable(name));
        // The file KWin is given tells the script its name, and only the newest load's file is left.
        QFile file(QDir(scriptFolder()).filePath(names.last() + QStringLiteral(".js")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readLine(), QStringLiteral("const scriptName = \"%1\";\n").arg(names.last()).toUtf8());
        QCOMPARE(QDir(scriptFolder()).entryList({QStringLiteral("*.js")}), QStringList{names.last() + ".js"});
    }

    // KWin answers `run` whether or not the script runs: only the script's first report, under the name of
    // the newest load, says it does. A load that never reports is unloaded and loaded again, a bounded
    // number of times.
    void aLoadThatNeverReportsIsLoadedAgain_data() {
        QTest::addColumn<int>("silentLoads");
        QTest::newRow("the first load reports") << 0;
        QTest::newRow("the second load reports") << 1;
        QTest::newRow("the last load reports") << KWinScript::reloadsWithoutReport;
        QTest::newRow("no load reports") << KWinScript::reloadsWithoutReport + 1;
    }
    void aLoadThatNeverReportsIsLoadedAgain() {
        QFETCH(int, silentLoads);
        scripts_.silentLoadsLeft = silentLoads;
        StdoutCapture output;
        FakeMainQueue queue;
        KWinScript script(reports_, queue, QDBusConnection::sessionBus());
        const int expectedLoads = std::min(silentLoads, KWinScript::reloadsWithoutReport) + 1;
        for (int load = 1; load < expectedLoads; ++load) {
            QTRY_COMPARE(loads(), load);
            settle();
            QVERIFY(!script.isRunning());
            queue.advance(KWinScript::firstReportTimeout * 0.9);
            settle();
            QCOMPARE(loads(), load); // not before its time
            queue.advance(KWinScript::firstReportTimeout * 0.1);
        }
        QTRY_COMPARE(loads(), expectedLoads);
        const bool reports = silentLoads <= KWinScript::reloadsWithoutReport;
        if (reports)
            QTRY_VERIFY(script.isRunning());
        settle();
        queue.advance(KWinScript::firstReportTimeout * 6);
        settle();
        QCOMPARE(loads(), expectedLoads);
        QCOMPARE(script.isRunning(), reports);
        QCOMPARE(output.text().contains("Tavrin's KWin script loaded but never reported"), !reports);

        // Every load but the newest was unloaded before the next was made.
        const QStringList names = secondArguments(kwin_->calls(QStringLiteral("loadScript")));
        const QStringList unloaded = firstArguments(kwin_->calls(QStringLiteral("unloadScript")));
        for (const QString& name : names.first(names.size() - 1))
            QVERIFY2(unloaded.contains(name), qPrintable(name));
        QMutexLocker lock(&scripts_.mutex);
        QCOMPARE(scripts_.names, QStringList{names.last()});
    }
};

QTEST_GUILESS_MAIN(TestKWinScript)
#include "tst_KWinScript.moc"
