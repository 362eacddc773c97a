#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QHash>
#include <QMutex>
#include <QThread>
#include <functional>
#include <optional>

// A desktop's D-Bus service played by the test on the test's private session bus (the test runs under
// dbus-run-session). It answers from a thread of its own, as the real service would, so even a blocking
// call from the code under test gets its answer. Each method is answered by a function the test gives
// (no value: an error reply); a method without one gets an error too. Calls are kept for the test.
class DBusStandIn : public QDBusVirtualObject {
public:
    using Answer = std::function<std::optional<QVariantList>(const QDBusMessage& call)>;

    // Owns `service` and serves `path` and every path below it.
    DBusStandIn(const QString& service, const QString& path);
    ~DBusStandIn() override;

    bool isReady() const { return ready_; }
    // Its own connection: the unique name the service has, and what it calls others from.
    QDBusConnection connection() const { return QDBusConnection(connectionName_); }

    void answer(const QString& member, Answer answer);
    // The calls of `member` since the last forgetCalls(), oldest first.
    QList<QDBusMessage> calls(const QString& member);
    void forgetCalls();
    // Until every call sent to the stand-in before this one, over `bus`, has been answered and those
    // answers have reached the caller's event loop.
    void settle(const QDBusConnection& bus) const;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QString service_;
    QString path_;
    QString connectionName_;
    QThread thread_;
    QMutex mutex_;
    QHash<QString, Answer> answers_;
    QHash<QString, QList<QDBusMessage>> calls_;
    bool ready_ = false;
};
