#pragma once

#include <QString>

enum class LogLevel { debug, info, error };

// The system log, already bound to the subsystem and category it writes under.
class Logger {
public:
    virtual ~Logger() = default;
    virtual void log(LogLevel level, const QString& message) = 0;
};
