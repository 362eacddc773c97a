#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class CompositorSocket;
class MainQueue;

// sway's IPC at $SWAYSOCK, in i3's framing: "i3-ipc", the payload's length and its type (both u32 in the
// machine's own byte order), then the JSON payload. Two connections: one for requests, which sway
// answers one at a time and in order, and one subscribed to events (their types have the high bit
// set), so that no event comes between a request and its answer. Each connection is kept up by
// CompositorSocket, so sway found again after a restart is ready() again.
class SwayIpc : public QObject {
    Q_OBJECT
public:
    enum MessageType : quint32 { runCommand = 0, subscribe = 2, getInputs = 100 };
    static constexpr quint32 eventFlag = 0x80000000U;
    static constexpr quint32 inputEvent = eventFlag | 21U;
    // A longer payload is taken for a broken stream: GET_TREE of a full desktop is far smaller.
    static constexpr quint32 longestPayload = 16U * 1024U * 1024U;

    // `events`: what SUBSCRIBE asks for ("input").
    SwayIpc(MainQueue& queue, const QString& socketPath, const QStringList& events,
            QObject* parent = nullptr);
    ~SwayIpc() override;

    void open();
    const QString& socketPath() const;
    // Both connections are up and sway took the subscription.
    bool isReady() const { return isReady_; }
    // Sends a request on the request connection; `reply` runs on a later turn with sway's answer, or with
    // none where the connection closed first or the answer was no JSON. Not once this object is gone.
    void request(MessageType type, const QByteArray& payload,
                 std::function<void(std::optional<QJsonValue>)> reply);

    // One message as it goes over the socket.
    static QByteArray message(quint32 type, const QByteArray& payload);

Q_SIGNALS:
    void ready();
    // An event of a subscribed kind, while ready.
    void eventArrived(quint32 type, const QJsonValue& event);
    // A connection was refused or lost; `reason` for the user. It is tried again by itself.
    void lost(const QString& reason);
    // sway refused the subscription (a compositor without those events); `reason` is its answer.
    void subscriptionRefused(const QString& reason);

private:
    struct Message {
        quint32 type;
        QByteArray payload;
    };
    struct PendingReply {
        quint32 type;
        std::function<void(std::optional<QJsonValue>)> reply;
    };

    static std::vector<Message> takeMessages(QByteArray& received);
    static std::optional<QJsonValue> parsed(const Message& message);
    void repliesArrived();
    void eventsArrived();
    void takeSubscriptionAnswer(const Message& message);
    void becomeReadyIfUp();
    void closed(const QString& reason, bool isEventConnection);
    void failPendingReplies();

    std::unique_ptr<CompositorSocket> requests_;
    std::unique_ptr<CompositorSocket> events_;
    QByteArray subscription_;
    std::deque<PendingReply> pending_;
    bool isSubscribed_ = false;
    bool isReady_ = false;
};
