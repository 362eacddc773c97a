/*
 * Speaks i3's framing with sway over two CompositorSockets. `request()` queues a reply and writes
 * to the first socket, and `repliesArrived()` hands the answers to that queue from its front. The
 * second socket sends the subscription each time it opens and then carries events. Bytes from both
 * go through `takeMessages()`, which cuts them into messages, and `parsed()`, which reads the
 * JSON. `isReady_` needs both the request connection and an accepted subscription, and the loss of
 * either connection clears it; events are passed on only while it is set.
 */
#include "platform/linux/sway/SwayIpc.h"

#include "platform/LogCategories.h"
#include "platform/linux/compositor/CompositorSocket.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstring>

namespace {
const QByteArray magic = QByteArrayLiteral("i3-ipc");
// 14 bytes: the 6 of the magic, then two 4-byte numbers, the length at offset 6 and the type at
// offset 10.
constexpr qsizetype headerSize = 6 + 2 * sizeof(quint32);

// Copied out rather than read through a cast pointer, since the bytes at offset 6 or 10 need not
// be aligned for a quint32. The caller makes sure that offset + 4 bytes are there.
quint32 headerField(const QByteArray& received, qsizetype offset) {
    quint32 value = 0;
    std::memcpy(&value, received.constData() + offset, sizeof(value));
    return value;
}
// How many of the last bytes could begin a header whose rest is still to come.
qsizetype headerStartAtEnd(const QByteArray& received) {
    // The longest match is tried first. Bytes that end in "i3-" give 3, so those three are kept
    // and joined by the "ipc" that may arrive next. A whole magic is not looked for here, as
    // `indexOf()` would have found it.
    for (qsizetype length = std::min(received.size(), magic.size() - 1); length > 0; --length)
        if (magic.startsWith(received.right(length)))
            return length;
    return 0;
}
} // namespace

SwayIpc::SwayIpc(MainQueue& queue, const QString& socketPath, const QStringList& events, QObject* parent)
    : QObject(parent), requests_(std::make_unique<CompositorSocket>(queue, socketPath)),
      events_(std::make_unique<CompositorSocket>(queue, socketPath)),
      subscription_(QJsonDocument(QJsonArray::fromStringList(events)).toJson(QJsonDocument::Compact)) {
    connect(requests_.get(), &CompositorSocket::opened, this, &SwayIpc::becomeReadyIfUp);
    connect(requests_.get(), &CompositorSocket::arrived, this, &SwayIpc::repliesArrived);
    connect(requests_.get(), &CompositorSocket::closed, this,
            [this](const QString& reason) { closed(reason, false); });
    // Runs again after every reconnect, because a subscription ends with its connection.
    connect(events_.get(), &CompositorSocket::opened, this,
            [this] { events_->write(message(subscribe, subscription_)); });
    connect(events_.get(), &CompositorSocket::arrived, this, &SwayIpc::eventsArrived);
    connect(events_.get(), &CompositorSocket::closed, this,
            [this](const QString& reason) { closed(reason, true); });
}

// Answers still owed are dropped: whoever waits for them is gone too.
SwayIpc::~SwayIpc() = default;

void SwayIpc::open() {
    events_->open();
    requests_->open();
}

const QString& SwayIpc::socketPath() const {
    return requests_->path();
}

// `reply` is never called from inside this function on the unopened path: it is queued, with
// `this` as context, so it is dropped if the object goes first.
void SwayIpc::request(MessageType type, const QByteArray& payload,
                      std::function<void(std::optional<QJsonValue>)> reply) {
    if (!requests_->isOpen()) {
        QMetaObject::invokeMethod(
            this, [reply = std::move(reply)] { reply(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    // The queue must keep the order of sending, since `repliesArrived()` matches answers to
    // requests by it.
    pending_.push_back({type, std::move(reply)});
    requests_->write(message(type, payload));
}

// A request for the inputs has an empty payload, so it is the bare header: the magic, length 0,
// type 100.
QByteArray SwayIpc::message(quint32 type, const QByteArray& payload) {
    const auto length = quint32(payload.size());
    QByteArray bytes = magic;
    bytes.append(reinterpret_cast<const char*>(&length), sizeof(length));
    bytes.append(reinterpret_cast<const char*>(&type), sizeof(type));
    return bytes + payload;
}

// A stream that does not start with a header has lost its framing (nothing sway itself sends): what
// comes before the next header is dropped, with one line in the log.
std::vector<SwayIpc::Message> SwayIpc::takeMessages(QByteArray& received) {
    // Whole messages are removed from `received`, and an incomplete one at its end stays there for
    // the next arrival to finish.
    std::vector<Message> messages;
    while (received.size() >= headerSize) {
        const quint32 length = headerField(received, magic.size());
        if (!received.startsWith(magic) || length > longestPayload) {
            // The search begins at 1 so that a header at 0 with an oversized length is skipped
            // too, not found again. At least 14 bytes are held here and at most 5 are kept, so
            // every pass drops something and the loop ends.
            const qsizetype next = received.indexOf(magic, 1);
            const qsizetype dropped = next >= 0 ? next : received.size() - headerStartAtEnd(received);
            qCWarning(tavrinSway) << "sway's IPC sent" << dropped << "bytes that are no message; dropped";
            received.remove(0, dropped);
            continue;
        }
        if (received.size() < headerSize + qsizetype(length))
            break;
        messages.push_back(
            {headerField(received, magic.size() + sizeof(quint32)), received.mid(headerSize, length)});
        received.remove(0, headerSize + length);
    }
    return messages;
}

std::optional<QJsonValue> SwayIpc::parsed(const Message& message) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(message.payload, &error);
    if (error.error != QJsonParseError::NoError) {
        qCWarning(tavrinSway).nospace() << "sway's IPC sent a message of type " << Qt::hex << message.type
                                        << " that is no JSON (" << error.errorString() << "); ignored";
        return std::nullopt;
    }
    // A QJsonDocument holds either an array or an object at its top, so these two cases cover
    // whatever parsed without an error.
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// sway answers in order, each answer with its request's type: an answer of another type than the oldest
// owed one means that one's answer was lost (dropped as no message).
void SwayIpc::repliesArrived() {
    for (const Message& message : takeMessages(requests_->received())) {
        // With types 0 and 100 owed and an answer of type 100, the first reply gets none and the
        // second gets the answer.
        while (!pending_.empty() && pending_.front().type != message.type) {
            const auto lostReply = std::move(pending_.front().reply);
            pending_.pop_front();
            lostReply(std::nullopt);
        }
        if (pending_.empty()) {
            qCWarning(tavrinSway).nospace() << "sway's IPC answered a request of type " << message.type
                                            << " that Tavrin did not send; ignored";
            continue;
        }
        // Taken off the queue before it runs, because a reply may call `request()` and so change
        // `pending_`.
        const auto reply = std::move(pending_.front().reply);
        pending_.pop_front();
        reply(parsed(message));
    }
}

void SwayIpc::eventsArrived() {
    for (const Message& message : takeMessages(events_->received())) {
        if (message.type == subscribe) {
            takeSubscriptionAnswer(message);
            continue;
        }
        if (!(message.type & eventFlag)) {
            qCWarning(tavrinSway).nospace()
                << "sway's IPC sent a message of type " << message.type << " among its events; ignored";
            continue;
        }
        const std::optional<QJsonValue> event = parsed(message);
        // Events before `ready()` are dropped; a listener is expected to read the full state once
        // it hears that signal.
        if (event && isReady_)
            Q_EMIT eventArrived(message.type, *event);
    }
}

// An answer that is no JSON counts as a refusal as well. `isSubscribed_` then stays false, so
// `ready()` does not come on this connection. At most 200 bytes of the answer are passed on.
void SwayIpc::takeSubscriptionAnswer(const Message& message) {
    const std::optional<QJsonValue> answer = parsed(message);
    if (answer && answer->toObject().value(QLatin1String("success")).toBool()) {
        isSubscribed_ = true;
        becomeReadyIfUp();
        return;
    }
    Q_EMIT subscriptionRefused(QString::fromUtf8(message.payload.left(200)));
}

// Called when the request connection opens and when the subscription is accepted; whichever comes
// last emits `ready()`, once until a connection is lost.
void SwayIpc::becomeReadyIfUp() {
    if (isReady_ || !isSubscribed_ || !requests_->isOpen())
        return;
    isReady_ = true;
    Q_EMIT ready();
}

void SwayIpc::closed(const QString& reason, bool isEventConnection) {
    // Cleared before the owed replies run, so that a reply asking `isReady()` already sees the
    // loss. Requests stay owed when only the event connection went, as theirs can still answer.
    isReady_ = false;
    if (isEventConnection)
        isSubscribed_ = false;
    else
        failPendingReplies();
    Q_EMIT lost(reason);
}

void SwayIpc::failPendingReplies() {
    // Swapped out first: a reply that sends a new request then adds to an empty `pending_`, not to
    // the queue being walked.
    std::deque<PendingReply> owed;
    owed.swap(pending_);
    for (PendingReply& pending : owed)
        pending.reply(std::nullopt);
}
