#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

// Writes files on a thread of its own, so that making the bytes and syncing them never holds up the
// main thread. A path keeps only its newest pending content: a burst of saves becomes one write of the
// last, and writes of one path land in the order they were asked for. Each write is atomic
// (writeFileAtomically): a crash leaves the old file or the new one. Destroying the writer first
// finishes every write asked for.
class BackgroundWriter {
public:
    // Makes the bytes to write; runs on the writer's thread, so it must own what it reads.
    using Content = std::function<QByteArray()>;
    // Told a write's failure, on the writer's thread.
    using FailureReport = std::function<void(const QString& error)>;

    BackgroundWriter();
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void write(const QString& path, Content content, FailureReport reportFailure);
    // Returns once every write asked for so far is done.
    void flush();

private:
    struct Write {
        QString path;
        Content content;
        FailureReport reportFailure;
    };

    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    QList<Write> pending_;
    bool isWriting_ = false;
    bool isStopping_ = false;
    std::thread thread_; // last: it starts once the members above exist
};
