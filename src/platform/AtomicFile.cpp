#include "platform/AtomicFile.h"

#include <QFileInfo>
#include <QSaveFile>

std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes) {
    // QSaveFile refuses a folder without saying why.
    if (QFileInfo(path).isDir())
        return path + QStringLiteral(" is a folder");
    QSaveFile file(path); // resolves symbolic links, syncs the temporary file before the rename
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return std::nullopt;
    return QStringLiteral("cannot write ") + path + QStringLiteral(": ") + file.errorString();
}
