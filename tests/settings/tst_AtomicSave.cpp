/*
 * Starts a helper process that saves the same file over and over until it is killed, then loads
 * what is left on disk. The data function picks the kind of file and whether it is reached through
 * a symbolic link, and the test body repeats each case 30 times with a new random delay. The
 * helper gets the kind, the data folder, the delay and, for links, one more word, in that order. A
 * round passes when the helper died by a crash and the file still decodes with all its 300
 * entries.
 */
#include "settings/PrintedBy.h"
#include "settings/SettingsCodec.h"
#include "settings/TrackerCodec.h"

#include <QFileInfo>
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
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("settings") << "settings"
                                  << "settings.json" << false;
        QTest::newRow("memory") << "tracker"
                                << "appIMTracker.json" << false;
        // The link must survive every save, and the file it points to stay whole.
        QTest::newRow("settings through a symbolic link") << "settings"
                                                          << "settings.json" << true;
        QTest::newRow("memory through a symbolic link") << "tracker"
                                                        << "appIMTracker.json" << true;
    }
    void killedWhileSavingLeavesAReadableFile() {
        QFETCH(QString, which);
        QFETCH(QString, fileName);
        QFETCH(bool, throughLink);
        QTemporaryDir data;
        const QString path = data.filePath("Tavrin/" + fileName);
        // The empty third argument holds the place of the delay, which each round fills in, so
        // that "link" stays fourth.
        QStringList arguments{which, data.path(), QString()};
        if (throughLink)
            arguments.append(QStringLiteral("link"));
        for (int kill = 0; kill < 30; ++kill) {
            const long delay = QRandomGenerator::global()->bounded(30000); // µs into the save loop
            arguments[2] = QString::number(delay);
            QProcess child;
            child.start(QStringLiteral(SAVE_UNTIL_KILLED), arguments);
            QVERIFY(child.waitForFinished(30000));
            // A helper that exited normally was not cut off by a kill, so its round would prove
            // nothing.
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            // symLinkTarget() is empty for a plain file, so a save that replaced the link itself
            // fails here.
            if (throughLink)
                QCOMPARE(QFileInfo(path).symLinkTarget(), data.filePath("elsewhere/" + fileName));

            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            // The delays are random, so a failure message has to carry the one that led to it.
            const QString context = QStringLiteral("kill %1 after %2 µs").arg(kill).arg(delay);
            if (which == QLatin1String("settings")) {
                const Decoded<AppSettings> decoded = SettingsCodec::decode(bytes);
                QVERIFY2(decoded.value, qPrintable(context + ": " + decoded.error));
                // The count catches a file that decodes but has lost entries.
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
