/*
 * Writes each message to the systemd journal as one structured entry, or as a single line to the
 * fallback stream. The constructor looks for the journal socket once, and log() goes by that
 * answer from then on. When the journal refuses an entry, that message alone goes to the stream.
 */
#include "platform/linux/journal/JournalLogger.h"

#include <QFileInfo>

#define SD_JOURNAL_SUPPRESS_LOCATION
#include <systemd/sd-journal.h>

namespace {
int priority(LogLevel level) {
    switch (level) {
    case LogLevel::debug:
        return 7;
    case LogLevel::info:
        return 6;
    case LogLevel::error:
        return 3;
    }
    // Reached only by a value outside the enumeration, which counts as info.
    return 6;
}

QString levelName(LogLevel level) {
    switch (level) {
    case LogLevel::debug:
        return QStringLiteral("debug");
    case LogLevel::info:
        return QStringLiteral("info");
    case LogLevel::error:
        return QStringLiteral("error");
    }
    return QStringLiteral("info");
}
} // namespace

JournalLogger::JournalLogger(QString applicationId, QString category, const QString& journalSocket,
                             std::FILE* fallback)
    : applicationId_(std::move(applicationId)), category_(std::move(category)), fallback_(fallback),
      writesToJournal_(QFileInfo::exists(journalSocket)) {}

void JournalLogger::log(LogLevel level, const QString& message) {
    if (writesToJournal_) {
        // The message goes through "%s", never as the format itself.
        const int result =
            sd_journal_send("MESSAGE=%s", message.toUtf8().constData(), "PRIORITY=%i", priority(level),
                            "SYSLOG_IDENTIFIER=%s", applicationId_.toUtf8().constData(), "TAVRIN_CATEGORY=%s",
                            category_.toUtf8().constData(), nullptr);
        if (result >= 0)
            return;
    }
    const QByteArray line = fallbackLine(level, category_, message).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), fallback_);
    // Flushed per message, so a crash right after does not lose the line.
    std::fflush(fallback_);
}

QString JournalLogger::fallbackLine(LogLevel level, const QString& category, const QString& message) {
    // The message a, line break, b at level error in category net gives: error net: a\nb, the
    // break written as a backslash and an n.
    QString oneLine = message;
    oneLine.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    oneLine.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return levelName(level) + QLatin1Char(' ') + category + QStringLiteral(": ") + oneLine;
}
