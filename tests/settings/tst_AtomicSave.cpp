#include "settings/PrintedBy.h"
#include "settings/SettingsCodec.h"
#include "settings/TrackerCodec.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// A save interrupted by a crash must leave a file that still loads: the old content or the new one.
class AtomicSaveTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedWhileSavingLeavesAReadableFile_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("settings") << "settings"
                                  << "settings.json";
        QTest::newRow("memory") << "tracker"
                                << "appIMTracker.json";
    }
    void killedWhileSavingLeavesAReadableFile() {
        QFETCH(QString, which);
        QFETCH(QString, fileName);
        QTemporaryDir data;
        const QString path = data.filePath("Tavrin/" + fileName);
        for (int kill = 0; kill < 30; ++kill) {
            const long delay = QRandomGenerator::global()->bounded(30000); // µs into the save loop
            QProcess child;
            child.start(QStringLiteral(SAVE_UNTIL_KILLED), {which, data.path(), QString::number(delay)});
            QVERIFY(child.waitForFinished(30000));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);

            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            const QString context = QStringLiteral("kill %1 after %2 µs").arg(kill).arg(delay);
            if (which == QLatin1String("settings")) {
                const Decoded<AppSettings> decoded = SettingsCodec::decode(bytes);
                QVERIFY2(decoded.value, qPrintable(context + ": " + decoded.error));
                QCOMPARE(decoded.value->appInputMethodRules.size(), 300);
            } else {
                const Decoded<TrackerCodec::Memory> decoded = TrackerCodec::decode(bytes);
                QVERIFY2(decoded.value, qPrintable(context + ": " + decoded.error));
                QCOMPARE(decoded.value->size(), 300);
            }
        }
    }
};

QTEST_GUILESS_MAIN(AtomicSaveTest)
#include "tst_AtomicSave.moc"
