/*
 * Checks that file writes asked for on one thread are carried out on another in the right order
 * and with the right content. Each request pairs a path with a function that makes the bytes, and
 * a newer request for a path may replace one still waiting in the queue. flush() is the meeting
 * point: the tests call it before they read files or variables that the writer's thread has
 * touched. The last test puts a tracker in front of the writer and decodes the file it produces.
 */
#include "fakes/FakeFolders.h"
#include "platform/BackgroundWriter.h"
#include "settings/AppInputMethodTracker.h"
#include "settings/TrackerCodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <future>

namespace {
// A file that cannot be opened reads as empty, so comparing with the expected text fails without a
// separate check.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const BackgroundWriter::FailureReport ignoreFailure = [](const QString&) {};
} // namespace

class BackgroundWriterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aBurstOfSavesWritesTheNewestOnceTheWriterIsFree() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("memory.json"));
        BackgroundWriter writer;
        // The first write holds the writer's thread until the burst behind it has been asked for.
        std::promise<void> firstStarted;
        std::future<void> started = firstStarted.get_future();
        std::promise<void> burstAsked;
        // A shared_future can be copied into the lambda, which a plain future cannot.
        std::shared_future<void> asked = burstAsked.get_future().share();
        // Atomic because the content functions raise it on the writer's thread while the test
        // reads it on its own.
        std::atomic<int> made = 0;
        writer.write(
            path,
            [&firstStarted, asked, &made] {
                firstStarted.set_value();
                asked.wait();
                ++made;
                return QByteArray("first");
            },
            ignoreFailure);
        started.wait(); // taken from the queue: nothing asked from now on can replace it
        for (int round = 1; round <= 10; ++round)
            writer.write(
                path,
                [round, &made] {
                    ++made;
                    return QByteArray::number(round);
                },
                ignoreFailure);
        // This has to come before flush(): the first job waits for it, and flush() waits for the
        // first job.
        burstAsked.set_value();
        writer.flush();
        QCOMPARE(contentOf(path), QByteArray("10"));
        QCOMPARE(made.load(), 2); // the first, then only the newest of the ten behind it
    }

    void eachPathKeepsItsOwnNewestContent() {
        QTemporaryDir folder;
        BackgroundWriter writer;
        // Rounds 0 to 2 are asked for each name without pause. How many of them reach the disk
        // depends on timing, so only the last content, "a2" and "b2", is checked. A writer that
        // kept one waiting request for all paths together could lose a's.
        for (const char* name : {"a", "b"})
            for (int round = 0; round < 3; ++round)
                writer.write(
                    folder.filePath(name),
                    [name, round] { return QByteArray(name).append(QByteArray::number(round)); },
                    ignoreFailure);
        writer.flush();
        QCOMPARE(contentOf(folder.filePath("a")), QByteArray("a2"));
        QCOMPARE(contentOf(folder.filePath("b")), QByteArray("b2"));
    }

    void destroyingTheWriterFinishesWhatWasAsked() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("last.json"));
        {
            // The inner scope destroys the writer before the file is read. There is no flush(), so
            // the destructor alone has to see the write through.
            BackgroundWriter writer;
            writer.write(
                path, [] { return QByteArray("last record"); }, ignoreFailure);
        }
        QCOMPARE(contentOf(path), QByteArray("last record"));
    }

    void aFailedWriteIsReportedAndLaterOnesStillLand() {
        QTemporaryDir folder;
        BackgroundWriter writer;
        QStringList failures; // written on the writer's thread, read after flush()
        // The target path is the temporary folder itself, which cannot be replaced by a file, so
        // the write has to fail.
        writer.write(
            folder.path(), [] { return QByteArray("over a folder"); },
            [&failures](const QString& error) { failures.append(error); });
        writer.flush();
        QCOMPARE(failures.size(), 1);
        QVERIFY(!failures.constFirst().isEmpty());
        const QString path = folder.filePath(QStringLiteral("fine.json"));
        // Uses the same writer again, since a failure must not end its thread or block its queue.
        writer.write(
            path, [] { return QByteArray("fine"); }, ignoreFailure);
        writer.flush();
        QCOMPARE(contentOf(path), QByteArray("fine"));
    }

    void theTrackerSavesThroughTheWriterWhatItHoldsAtEachRecord() {
        FakeFolders folders;
        BackgroundWriter writer;
        // Declared after the writer, so it is destroyed first and its pointer to the writer stays
        // valid for its whole life.
        AppInputMethodTracker tracker(folders, &writer);
        // All 50 records go to one file, so later saves may replace earlier ones still waiting.
        // The last save must therefore hold every app recorded so far, not just the newest one.
        for (int app = 0; app < 50; ++app)
            tracker.record(SavedInputMethod{QStringLiteral("German"), QStringLiteral("xkb:de")},
                           QStringLiteral("app%1").arg(app));
        writer.flush();
        const auto decoded = TrackerCodec::decode(contentOf(tracker.trackerURL()));
        QVERIFY2(decoded.value, qPrintable(decoded.error));
        QCOMPARE(decoded.value->size(), 50);
        QCOMPARE(decoded.value->value(QStringLiteral("app49")).name, QStringLiteral("German"));
    }
};

QTEST_GUILESS_MAIN(BackgroundWriterTest)
#include "tst_BackgroundWriter.moc"
