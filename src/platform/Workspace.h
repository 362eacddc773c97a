#pragma once

#include <QObject>
#include <QString>
#include <optional>

// Applications coming and going. An event's argument is the application's identifier, or nothing when
// the event carried no application or the application has no identifier.
class Workspace : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual std::optional<QString> frontmostApplication() const = 0;

Q_SIGNALS:
    void applicationLaunched(const std::optional<QString>& bundleId);
    void applicationActivated(const std::optional<QString>& bundleId);
    void applicationDeactivated(const std::optional<QString>& bundleId);
};
