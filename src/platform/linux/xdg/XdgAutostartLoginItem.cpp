#include "platform/linux/xdg/XdgAutostartLoginItem.h"

#include "TavrinConfig.h"
#include "platform/AtomicFile.h"
#include "platform/linux/xdg/DesktopEntryGroup.h"
#include "platform/linux/xdg/XdgFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {
const QString entryFileName = QStringLiteral(TAVRIN_APP_ID ".desktop");
// Switched on for GNOME; KDE and LXQt start it once there is a tray to show its icon in.
const QByteArray autostartKeys = QByteArrayLiteral("X-GNOME-Autostart-enabled=true\n"
                                                   "X-KDE-autostart-after=panel\n"
                                                   "X-LXQt-Need-Tray=true\n");
// Characters that make the launcher read an unquoted argument differently.
const QString reservedInArguments = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
// Characters that must be escaped with a backslash inside a quoted argument.
const QString escapedInQuotes = QStringLiteral("\"`$\\");

// The escapes every string value of a desktop entry goes through, applied after the Exec quoting.
QString escapedStringValue(const QString& text) {
    QString result;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            result += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            result += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            result += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            result += QStringLiteral("\\r");
        else
            result += c;
    }
    return result;
}
} // namespace

XdgAutostartLoginItem::XdgAutostartLoginItem(const QString& programPath)
    : programPath_(QFileInfo(programPath).absoluteFilePath()),
      entryPath_(QDir(XdgFolders::configFolder()).filePath(QStringLiteral("autostart/") + entryFileName)) {}

bool XdgAutostartLoginItem::isEnabled() const {
    QFile file(entryPath_);
    if (!file.open(QIODevice::ReadOnly))
        return false; // what Tavrin cannot read, the session cannot start either
    const std::optional<DesktopEntryGroup> entry = DesktopEntryGroup::parse(file.readAll());
    return entry && !entry->isTrue(QStringLiteral("Hidden")) &&
           entry->value(QStringLiteral("X-GNOME-Autostart-enabled")) != QStringLiteral("false");
}

std::optional<QString> XdgAutostartLoginItem::registerItem() {
    const QString folder = QFileInfo(entryPath_).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create the folder ") + folder;
    // The entry Tavrin ships, compiled in; its one group names the program without a path.
    QFile shipped(QStringLiteral(":/") + entryFileName);
    if (!shipped.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read the shipped desktop entry: ") + shipped.errorString();
    QByteArray entry;
    for (const QByteArray& line : shipped.readAll().trimmed().split('\n'))
        entry += (line.startsWith("Exec=") ? "Exec=" + execValue(programPath_).toUtf8() : line) + '\n';
    // Written whole: a session starting meanwhile never sees half an entry.
    return writeFileAtomically(entryPath_, entry + autostartKeys);
}

std::optional<QString> XdgAutostartLoginItem::unregisterItem() {
    const QFileInfo info(entryPath_);
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    QFile file(entryPath_);
    if (file.remove())
        return std::nullopt;
    return QStringLiteral("cannot remove ") + entryPath_ + QStringLiteral(": ") + file.errorString();
}

QString XdgAutostartLoginItem::execValue(const QString& program) {
    QString argument = program;
    if (std::any_of(program.begin(), program.end(),
                    [](QChar c) { return reservedInArguments.contains(c); })) {
        QString quoted = QStringLiteral("\"");
        for (const QChar c : program) {
            if (escapedInQuotes.contains(c))
                quoted += QLatin1Char('\\');
            quoted += c;
        }
        argument = quoted + QLatin1Char('"');
    }
    // "%" starts a field code, even inside quotes.
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return escapedStringValue(argument);
}
