#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Replaces the file at `path` with `bytes` through a flushed temporary file renamed over it, so that a
// crash at any moment leaves the old content or the new one, never a truncated mix. A symbolic link at
// `path` stays a link: the file it points to is replaced. Returns the error's description on failure.
std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes);
