/*
 * Takes Qt's log messages and writes each either as a set of journal fields or as one line on the
 * fallback stream. Qt accepts only a plain function as handler, so install() puts the object in
 * `installed`, where handleMessage() finds it, and keeps the earlier object and function for the
 * destructor to restore. write() falls through to the fallback line when there is no journal or
 * sending fails.
 */
#include "platform/linux/journal/JournalMessageHandler.h"

#include "platform/LogCategories.h"

#include <QFileInfo>
#include <atomic>
#include <sys/uio.h>
#include <vector>

#define SD_JOURNAL_SUPPRESS_LOCATION
#include <systemd/sd-journal.h>

namespace {
std::atomic<JournalMessageHandler*> installed{nullptr};

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Loaded once, so the test and the call use the same pointer even if another thread changes it
    // in between.
    if (JournalMessageHandler* handler = installed.load())
        handler->write(type, context.category ? context.category : "default", message);
}

int priority(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return 7;
    case QtInfoMsg:
        return 6;
    case QtWarningMsg:
        return 4;
    case QtCriticalMsg:
        return 3;
    case QtFatalMsg:
        return 2;
    }
    return 6;
}

QString levelName(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("debug");
    case QtInfoMsg:
        return QStringLiteral("info");
    case QtWarningMsg:
        return QStringLiteral("warning");
    case QtCriticalMsg:
        return QStringLiteral("error");
    case QtFatalMsg:
        return QStringLiteral("fatal");
    }
    return QStringLiteral("info");
}
} // namespace

JournalMessageHandler::JournalMessageHandler(QString applicationId, const QString& journalSocket,
                                             std::FILE* fallback)
    : applicationId_(applicationId.toUtf8()), fallback_(fallback),
      writesToJournal_(QFileInfo::exists(journalSocket)) {}

JournalMessageHandler::~JournalMessageHandler() {
    if (!isInstalled_)
        return;
    installed.store(previousInstance_);
    qInstallMessageHandler(previous_);
}

void JournalMessageHandler::install() {
    // A second install() would record this object as its own predecessor, and the destructor would
    // then put it back.
    if (isInstalled_)
        return;
    // The object goes in before the function, so the first message Qt passes on already finds it.
    previousInstance_ = installed.exchange(this);
    previous_ = qInstallMessageHandler(handleMessage);
    isInstalled_ = true;
}

void JournalMessageHandler::write(QtMsgType type, const char* category, const QString& message) {
    if (writesToJournal_) {
        // Whole fields, never a format: the message is sent as it is.
        const QList<QByteArray> fields = journalFields(type, category, message);
        std::vector<iovec> entries;
        // The entries point into the byte arrays of `fields`, which must therefore stay alive and
        // unchanged until the send returns.
        for (const QByteArray& field : fields)
            entries.push_back(iovec{const_cast<char*>(field.constData()), std::size_t(field.size())});
        if (sd_journal_sendv(entries.data(), int(entries.size())) >= 0)
            return;
    }
    const QByteArray line =
        fallbackLine(type, QString::fromUtf8(loggedCategoryName(category)), message).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), fallback_);
    // Qt aborts the program once the handler returns from a fatal message, so the line must not
    // stay in the buffer.
    std::fflush(fallback_);
}

QList<QByteArray> JournalMessageHandler::journalFields(QtMsgType type, const char* category,
                                                       const QString& message) const {
    return {"MESSAGE=" + message.toUtf8(), "PRIORITY=" + QByteArray::number(priority(type)),
            "SYSLOG_IDENTIFIER=" + applicationId_, "TAVRIN_CATEGORY=" + loggedCategoryName(category),
            "QT_CATEGORY=" + QByteArray(category)};
}

QString JournalMessageHandler::fallbackLine(QtMsgType type, const QString& category, const QString& message) {
    QString oneLine = message;
    oneLine.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    oneLine.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return levelName(type) + QLatin1Char(' ') + category + QStringLiteral(": ") + oneLine;
}
