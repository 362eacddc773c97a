#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>

// Qt's message handler for the whole program: every message that passes QT_LOGGING_RULES, Tavrin's
// categories and Qt's own, goes to the systemd journal with SYSLOG_IDENTIFIER = the application id,
// TAVRIN_CATEGORY = the category's logged name (loggedCategoryName: "InputSource" for the policy),
// QT_CATEGORY = its Qt name, the one QT_LOGGING_RULES filters, and PRIORITY debug 7, info 6,
// warning 4, critical 3, fatal 2. Where no journal is reachable (no journal socket) each message is
// one line on `fallback` (standard error): "<level> <logged category>: <message>".
class JournalMessageHandler {
public:
    static inline const QString defaultJournalSocket = QStringLiteral("/run/systemd/journal/socket");

    explicit JournalMessageHandler(QString applicationId, const QString& journalSocket = defaultJournalSocket,
                                   std::FILE* fallback = stderr);
    // Puts back the handler that was there before install(); handlers end in the reverse order of
    // their install().
    ~JournalMessageHandler();
    JournalMessageHandler(const JournalMessageHandler&) = delete;
    JournalMessageHandler& operator=(const JournalMessageHandler&) = delete;

    // Makes this the handler of every Qt message, from any thread, for as long as it lives.
    void install();
    void write(QtMsgType type, const char* category, const QString& message);

    bool writesToJournal() const { return writesToJournal_; }
    // The journal entry of a message, one "NAME=value" field each.
    QList<QByteArray> journalFields(QtMsgType type, const char* category, const QString& message) const;
    // The fallback line without its line break; line breaks inside the message are written as "\n" and "\r"
    // so that a message is always one line.
    static QString fallbackLine(QtMsgType type, const QString& category, const QString& message);

private:
    QByteArray applicationId_;
    std::FILE* fallback_;
    bool writesToJournal_;
    bool isInstalled_ = false;
    QtMessageHandler previous_ = nullptr;
    JournalMessageHandler* previousInstance_ = nullptr;
};
