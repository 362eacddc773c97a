#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// A temporary applications folder the tests write desktop entries into.
class DesktopEntryFolder {
public:
    QString path() const { return dir_.path(); }

    // Writes `<relativePath>` (e.g. "firefox.desktop") with a [Desktop Entry] group of `lines`.
    QString write(const QString& relativePath, const QStringList& lines) {
        const QString file = dir_.filePath(relativePath);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("DesktopEntryFolder: cannot write %s", qPrintable(file));
        out.write("[Desktop Entry]\n");
        for (const QString& line : lines)
            out.write(line.toUtf8() + '\n');
        return file;
    }
    QString application(const QString& id, const QString& name) {
        return write(id + QStringLiteral(".desktop"),
                     {QStringLiteral("Type=Application"), QStringLiteral("Name=") + name,
                      QStringLiteral("Exec=false")});
    }

private:
    QTemporaryDir dir_;
};
