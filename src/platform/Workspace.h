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
    // Whether the workspace has told what is in front yet: a compositor's script of Tavrin's takes a
    // moment after start-up, longer on a busy machine. No event comes before that first answer.
    virtual bool hasAnswered() const { return true; }

Q_SIGNALS:
    // Once, when hasAnswered() becomes true, after the activation that first answer may bring.
    void answered();
    void applicationLaunched(const std::optional<QString>& bundleId);
    void applicationActivated(const std::optional<QString>& bundleId);
    void applicationDeactivated(const std::optional<QString>& bundleId);
};
