/*
 * Writes text and newline in one call, then flushes stdout.
 */
#include "platform/FailureOutput.h"

#include <cstdio>

void printLine(const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fflush(stdout);
}
