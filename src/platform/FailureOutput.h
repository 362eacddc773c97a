#pragma once

#include <QString>

// Writes one failure line to standard output (UTF-8) and flushes it, so it is never lost or merged
// with the next one.
void printFailure(const QString& line);
