/*
 * Maps each level to its Qt severity; noquote keeps Qt from putting quotes around the message and
 * escaping it.
 */
#include "platform/CategoryLogger.h"

void CategoryLogger::log(LogLevel level, const QString& message) {
    switch (level) {
    case LogLevel::debug:
        qCDebug(category_).noquote() << message;
        return;
    case LogLevel::info:
        qCInfo(category_).noquote() << message;
        return;
    case LogLevel::error:
        qCCritical(category_).noquote() << message;
        return;
    }
}
