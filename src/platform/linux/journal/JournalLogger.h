#pragma once

#include "platform/Logger.h"

#include <QString>
#include <cstdio>

// The systemd journal, with SYSLOG_IDENTIFIER = the application id, TAVRIN_CATEGORY = the category
// and PRIORITY info 6, debug 7, error 3. Where no journal is reachable (no journal socket) each message
// is one line on `fallback` (standard error): "<level> <category>: <message>".
class JournalLogger : public Logger {
public:
    static inline const QString defaultJournalSocket = QStringLiteral("/run/systemd/journal/socket");

    JournalLogger(QString applicationId, QString category,
                  const QString& journalSocket = defaultJournalSocket, std::FILE* fallback = stderr);

    void log(LogLevel level, const QString& message) override;

    bool writesToJournal() const { return writesToJournal_; }
    // The fallback line without its line break; line breaks inside the message are written as "\n" and "\r"
    // so that a message is always one line.
    static QString fallbackLine(LogLevel level, const QString& category, const QString& message);

private:
    QString applicationId_;
    QString category_;
    std::FILE* fallback_;
    bool writesToJournal_;
};
