/*
 * Works out where IBus's bus listens from environment variables and, failing those, from a file
 * whose name is built from the machine id and the display. Nothing is cached, so each call sees
 * the current environment and file.
 */
#include "platform/linux/input_methods/IBusAddress.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace IBusAddress {

namespace {
// "<host>-<display number>" as ibus-daemon spells it: "unix" for a local display, the screen dropped.
QString displayPart() {
    // A Wayland display wins over DISPLAY when both are set: "wayland-0" gives "unix-wayland-0".
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!wayland.isEmpty())
        return QStringLiteral("unix-") + wayland;
    const QString display = qEnvironmentVariable("DISPLAY");
    const qsizetype colon = display.indexOf(u':');
    if (colon < 0)
        return QStringLiteral("unix-0");
    const QString host = display.left(colon);
    // Cutting at the dot drops the screen: ":1.0" gives "unix-1", and "box:10.0" gives "box-10".
    const QString number = display.mid(colon + 1).section(u'.', 0, 0);
    return (host.isEmpty() ? QStringLiteral("unix") : host) + u'-' + number;
}
} // namespace

QString addressFilePath() {
    const QString overridden = qEnvironmentVariable("IBUS_ADDRESS_FILE");
    if (!overridden.isEmpty())
        return overridden;
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(configHome).filePath(QStringLiteral("ibus/bus/")) +
           QString::fromLatin1(QDBusConnection::localMachineId()) + u'-' + displayPart();
}

QString find() {
    const QString fromEnvironment = qEnvironmentVariable("IBUS_ADDRESS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    QFile file(addressFilePath());
    // A file that cannot be opened, perhaps because no daemon has written it, yields an empty
    // address.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        // The first matching line wins, and the rest is taken whole, as an address may itself
        // contain "=".
        if (line.startsWith("IBUS_ADDRESS="))
            return QString::fromUtf8(line.mid(int(qstrlen("IBUS_ADDRESS="))));
    }
    return {};
}

} // namespace IBusAddress
