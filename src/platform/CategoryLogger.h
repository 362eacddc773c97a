#pragma once

#include "platform/Logger.h"

#include <QLoggingCategory>

// A Logger writing through a Qt logging category, so that the messages go wherever Qt's message
// handler sends them and QT_LOGGING_RULES filters them: debug as qCDebug, info as qCInfo, error as
// qCCritical.
class CategoryLogger : public Logger {
public:
    explicit CategoryLogger(const QLoggingCategory& category) : category_(category) {}

    void log(LogLevel level, const QString& message) override;

private:
    const QLoggingCategory& category_;
};
