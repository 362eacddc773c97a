/*
 * Keeps log lines in memory in the order they came, with their levels, so tests can check them
 * whole or as bare messages.
 */
#pragma once

#include "platform/Logger.h"

#include <QList>
#include <QStringList>

class FakeLogger : public Logger {
public:
    struct Line {
        LogLevel level;
        QString message;
    };
    void log(LogLevel level, const QString& message) override { lines.append({level, message}); }

    QStringList messages() const {
        QStringList result;
        for (const auto& line : lines)
            result.append(line.message);
        return result;
    }

    QList<Line> lines;
};
