#pragma once

#include <QString>

// Writes one line to standard output (UTF-8) and flushes it, so it is never lost or merged with the
// next one.
void printLine(const QString& line);

// A failure is told as one such line.
inline void printFailure(const QString& line) {
    printLine(line);
}
