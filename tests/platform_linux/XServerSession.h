#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <sys/types.h>

// A private X server (Xvfb, 1920x1080x24, -noreset) for one test program, optionally with openbox, and
// the programs a test starts on it. Everything started here is stopped by the destructor, and dies
// with the test if the test is killed.
class XServerSession {
public:
    XServerSession();
    ~XServerSession();
    XServerSession(const XServerSession&) = delete;
    XServerSession& operator=(const XServerSession&) = delete;

    // Empty when the server runs; otherwise why it does not.
    QString error() const { return error_; }
    // ":<n>"
    QByteArray display() const { return display_; }

    // Starts openbox and waits until it announces itself on the root window.
    bool startWindowManager();
    // Runs a program on this display to its end; its exit status, or -1 when it could not run.
    int run(const QStringList& command);
    // Starts a program on this display that runs until stopped (or until the session ends).
    pid_t start(const QStringList& command);
    void stop(pid_t child);

private:
    pid_t spawn(const QStringList& command, int keepOpenFd = -1);

    QByteArray display_;
    QString error_;
    QList<pid_t> children_;
};
