/*
 * Talks to niri in lines of JSON over two kinds of connection. The lasting one, stream_, asks for
 * "EventStream" each time it opens; its bytes are cut by takeLine and judged by takeStreamLine,
 * where streaming_ decides whether a line is the reply to that request or an event. request()
 * opens a socket for a single question and hands the parsed reply, or the reason there is none, to
 * its callback. Both write through lineOf and parse through variantOf.
 */
#include "platform/linux/niri/NiriIpc.h"

#include "platform/LogCategories.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QPointer>
#include <memory>

namespace {
// A string is wrapped in an array and the brackets are cut off again: ["EventStream"] becomes
// "EventStream" with its quotes and escapes intact. The output must stay compact, since an
// indented document has line breaks that would end the request early. A value that is neither
// string nor object is written as {}.
QByteArray lineOf(const QJsonValue& value) {
    // QJsonDocument writes objects and arrays only; a unit variant ("EventStream") is a bare string.
    if (value.isString())
        return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1) + '\n';
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact) + '\n';
}

// serde's externally tagged enum: an object of one member, the variant's name and its fields.
std::optional<std::pair<QString, QJsonValue>> variantOf(const QByteArray& line) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    const QJsonObject object = document.object();
    // Broken JSON, an array and an object such as {"Ok":1,"Err":"x"} all end here, so the callers
    // can read the first member without checking further.
    if (error.error != QJsonParseError::NoError || !document.isObject() || object.size() != 1)
        return std::nullopt;
    return std::pair(object.constBegin().key(), object.constBegin().value());
}

// {"Ok":null} is still a success, because ok then holds a null value instead of being empty. An
// Err whose value is not a string counts as no reply at all.
std::optional<NiriIpc::Reply> replyOf(const QByteArray& line) {
    const auto variant = variantOf(line);
    if (variant && variant->first == QLatin1String("Ok"))
        return NiriIpc::Reply{variant->second, {}};
    if (variant && variant->first == QLatin1String("Err") && variant->second.isString())
        return NiriIpc::Reply{std::nullopt, variant->second.toString()};
    return std::nullopt;
}

// The first whole line of `buffer`, taken out of it; none while it has no line break.
std::optional<QByteArray> takeLine(QByteArray& buffer) {
    const qsizetype end = buffer.indexOf('\n');
    if (end < 0)
        return std::nullopt;
    QByteArray line = buffer.left(end);
    // The line break goes too: "a\nb" gives "a" and leaves "b" in the buffer until the rest of
    // that line arrives.
    buffer.remove(0, end + 1);
    return line;
}
} // namespace

NiriIpc::NiriIpc(MainQueue& queue, QString path, QObject* parent)
    : QObject(parent), stream_(queue, std::move(path)) {
    connect(&stream_, &CompositorSocket::opened, this,
            [this] { stream_.write(lineOf(QStringLiteral("EventStream"))); });
    connect(&stream_, &CompositorSocket::arrived, this, &NiriIpc::readStream);
    connect(&stream_, &CompositorSocket::closed, this, [this](const QString& reason) {
        // The next connection begins with a reply again, so its first line must not be taken for
        // an event.
        streaming_ = false;
        Q_EMIT streamClosed(reason);
    });
}

void NiriIpc::open() {
    stream_.open();
}

void NiriIpc::readStream() {
    // One arrival can bring several lines or only part of one. Whole lines are taken out of the
    // socket's own buffer, and an unfinished one stays there for the next arrival.
    while (const std::optional<QByteArray> line = takeLine(stream_.received()))
        takeStreamLine(*line);
}

void NiriIpc::takeStreamLine(const QByteArray& line) {
    if (!streaming_) {
        const std::optional<Reply> reply = replyOf(line);
        if (!reply) {
            qCWarning(tavrinNiri) << "niri answered the event stream's request with something else:" << line;
            return;
        }
        if (!reply->ok) {
            qCWarning(tavrinNiri) << "niri refused the event stream:" << reply->error;
            return;
        }
        streaming_ = true;
        Q_EMIT streamStarted();
        return;
    }
    const auto event = variantOf(line);
    if (!event) {
        qCWarning(tavrinNiri) << "niri sent an event that is no event:" << line;
        return;
    }
    Q_EMIT eventArrived(event->first, event->second);
}

void NiriIpc::request(const QJsonValue& request, std::function<void(const Reply&)> done) {
    // As a child of this object the socket dies with it, and the handlers holding the callback go
    // too.
    auto* socket = new QLocalSocket(this);
    // Shared because the handlers below each hold their own copy of finish: emptying the function
    // through one copy empties it for all.
    auto answer = std::make_shared<std::function<void(const Reply&)>>(std::move(done));
    // Answers once, and never from inside request(): a refused connection is told at once.
    const auto finish = [socket, answer](const Reply& reply) {
        if (!*answer)
            return;
        // Taken out before it is called, so a later error or disconnect finds nothing left to
        // answer.
        const auto callback = std::exchange(*answer, nullptr);
        // Deleted, so closed, on a later turn: this may run inside one of its own signals.
        socket->disconnect();
        socket->deleteLater();
        callback(reply);
    };
    auto received = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::connected, socket,
            [socket, line = lineOf(request)] { socket->write(line); });
    connect(socket, &QLocalSocket::readyRead, socket, [socket, received, finish] {
        *received += socket->readAll();
        // The answer may come in pieces, so they are gathered until a line break shows up.
        const std::optional<QByteArray> line = takeLine(*received);
        if (!line)
            return;
        const std::optional<Reply> reply = replyOf(*line);
        if (!reply)
            qCWarning(tavrinNiri) << "niri answered with something else than a reply:" << *line;
        finish(reply.value_or(Reply{std::nullopt, QStringLiteral("no reply in niri's answer")}));
    });
    // Connecting can fail while connectToServer() is still running; queued, the error reaches the
    // callback only after request() has returned.
    connect(
        socket, &QLocalSocket::errorOccurred, socket,
        [socket, finish](QLocalSocket::LocalSocketError) {
            finish(Reply{std::nullopt, socket->errorString()});
        },
        Qt::QueuedConnection);
    // Queued as well, so an answer read just before the connection closes is delivered first and
    // this text is dropped.
    connect(
        socket, &QLocalSocket::disconnected, socket,
        [finish] {
            finish(Reply{std::nullopt, QStringLiteral("niri closed the connection without an answer")});
        },
        Qt::QueuedConnection);
    socket->connectToServer(path());
}
