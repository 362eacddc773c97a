/*
 * Serves i3-ipc requests on a local socket from a list of keyboards held in memory. accept gives
 * each client a receive buffer, readFrom cuts complete messages out of it, and answer replies
 * according to the message type. A change of layout, whether a test or a client's command asks for
 * it, is first stored in keyboards_ and then sent by announce to the subscribed clients. All of it
 * runs in the event loop of the owning thread, so no locks are needed, but a test sees answers
 * only after letting that loop run.
 */
#include "sway/SwayStandIn.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QRegularExpression>
#include <cstring>

namespace {
constexpr quint32 command = 0;
constexpr quint32 subscribe = 2;
constexpr quint32 getInputs = 100;
// The top bit marks an event, so a client can tell it from a reply on the same connection; the
// value is 0x80000015.
constexpr quint32 inputEventType = 0x80000000U | 21U;
// Six bytes of "i3-ipc", four of length and four of type.
constexpr int headerSize = 14;

// QJsonDocument takes an array or an object at the top, so the value has to be one of these;
// anything else would come out as {}.
QByteArray json(const QJsonValue& value) {
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}
} // namespace

SwayStandIn::SwayStandIn(QString path) : path_(std::move(path)) {
    connect(&server_, &QLocalServer::newConnection, this, &SwayStandIn::accept);
}

// The sockets belong to server_, which is destroyed after received_ and subscribers_. Stopping
// first keeps a disconnected handler from touching lists that are already gone.
SwayStandIn::~SwayStandIn() {
    stop();
}

bool SwayStandIn::listen() {
    // A socket file left at this path would make listening fail, so it goes first.
    QLocalServer::removeServer(path_);
    return server_.listen(path_);
}

void SwayStandIn::stop() {
    server_.close();
    // The clients are copied out and both containers cleared before any socket is closed.
    // Keyboards and recorded commands stay, so a test can listen again and carry on with them.
    const QList<QLocalSocket*> clients = received_.keys();
    received_.clear();
    subscribers_.clear();
    for (QLocalSocket* client : clients) {
        // Aborting emits disconnected; without this the handler from accept would run in the
        // middle of the loop.
        client->disconnect(this);
        client->abort();
        client->deleteLater();
    }
}

void SwayStandIn::switchKeyboard(const QString& identifier, int index) {
    for (Keyboard& keyboard : keyboards_)
        if (keyboard.identifier == identifier) {
            // The index is not checked against the layouts: one outside them makes the event go
            // out without an active layout.
            keyboard.active = index;
            announce(QStringLiteral("xkb_layout"), keyboard);
        }
}

void SwayStandIn::changeKeymap(const QString& identifier, const QStringList& layoutNames) {
    for (Keyboard& keyboard : keyboards_)
        if (keyboard.identifier == identifier) {
            keyboard.layoutNames = layoutNames;
            // Reset before announcing, since the old index may not exist in the new keymap, as
            // when index 2 of three layouts meets a keymap with one.
            keyboard.active = 0;
            announce(QStringLiteral("xkb_keymap"), keyboard);
        }
}

void SwayStandIn::removeKeyboard(const QString& identifier) {
    for (qsizetype index = 0; index < keyboards_.size(); ++index)
        if (keyboards_.at(index).identifier == identifier) {
            // Taken out before the event is sent, so a client that asks for the inputs in response
            // no longer finds it. The copy still describes the keyboard as it last was.
            const Keyboard removed = keyboards_.takeAt(index);
            announce(QStringLiteral("removed"), removed);
            return;
        }
}

void SwayStandIn::sendToSubscribers(const QByteArray& bytes) {
    // The bytes go out as given, with no framing added, so a test can also send half a message or
    // a broken one.
    for (QLocalSocket* subscriber : std::as_const(subscribers_))
        subscriber->write(bytes);
}

QByteArray SwayStandIn::message(quint32 type, const QByteArray& payload) {
    // The length covers the payload alone: "{}" gives a length of 2 and a message of 16 bytes.
    // Both numbers are in the machine's byte order, which readFrom relies on as well.
    const auto length = quint32(payload.size());
    char header[headerSize];
    std::memcpy(header, "i3-ipc", 6);
    std::memcpy(header + 6, &length, 4);
    std::memcpy(header + 10, &type, 4);
    return QByteArray(header, headerSize) + payload;
}

QJsonObject SwayStandIn::described(const Keyboard& keyboard) {
    // The name is everything after the second colon, so 1:1:AT_Keyboard gives AT_Keyboard, and
    // further colons in a name are kept.
    QJsonObject input{{QStringLiteral("identifier"), keyboard.identifier},
                      {QStringLiteral("name"), keyboard.identifier.section(u':', 2)},
                      {QStringLiteral("vendor"), 1},
                      {QStringLiteral("product"), 1},
                      {QStringLiteral("type"), QStringLiteral("keyboard")},
                      {QStringLiteral("repeat_delay"), 600},
                      {QStringLiteral("repeat_rate"), 25},
                      {QStringLiteral("xkb_layout_names"), QJsonArray::fromStringList(keyboard.layoutNames)}};
    // Without a valid index both fields are left out, not sent as null; a keyboard with no layouts
    // always ends up here.
    if (keyboard.active >= 0 && keyboard.active < keyboard.layoutNames.size()) {
        input.insert(QStringLiteral("xkb_active_layout_index"), keyboard.active);
        input.insert(QStringLiteral("xkb_active_layout_name"), keyboard.layoutNames.at(keyboard.active));
    }
    return input;
}

QByteArray SwayStandIn::inputEvent(const QString& change, const QJsonObject& input) {
    return message(inputEventType,
                   json(QJsonObject{{QStringLiteral("change"), change}, {QStringLiteral("input"), input}}));
}

void SwayStandIn::accept() {
    // One newConnection signal may stand for several waiting clients, so all of them are taken.
    while (QLocalSocket* client = server_.nextPendingConnection()) {
        received_.insert(client, {});
        connect(client, &QLocalSocket::readyRead, this, [this, client] { readFrom(client); });
        connect(client, &QLocalSocket::disconnected, this, [this, client] {
            // Forgotten in both places before the socket is deleted, so no later event is written
            // to a dead pointer.
            received_.remove(client);
            subscribers_.removeAll(client);
            client->deleteLater();
        });
    }
}

void SwayStandIn::readFrom(QLocalSocket* client) {
    QByteArray& buffer = received_[client];
    buffer += client->readAll();
    // One read may bring several messages or only part of one. Whole ones are answered in turn,
    // and the rest waits in the buffer for the next readyRead.
    while (buffer.size() >= headerSize) {
        quint32 length = 0;
        quint32 type = 0;
        std::memcpy(&length, buffer.constData() + 6, 4);
        std::memcpy(&type, buffer.constData() + 10, 4);
        if (!buffer.startsWith("i3-ipc")) {
            // Aborting can run the disconnected handler at once, which removes this client's
            // buffer; the reference must not be used after it, hence the immediate return.
            client->abort(); // sway drops a client that breaks the framing
            return;
        }
        if (buffer.size() < headerSize + qsizetype(length))
            return;
        const QByteArray payload = buffer.mid(headerSize, length);
        buffer.remove(0, headerSize + length);
        answer(client, type, payload);
    }
}

void SwayStandIn::answer(QLocalSocket* client, quint32 type, const QByteArray& payload) {
    if (type == getInputs) {
        QJsonArray inputs{QJsonObject{{QStringLiteral("identifier"), QStringLiteral("2:7:SynPS/2_Touchpad")},
                                      {QStringLiteral("name"), QStringLiteral("SynPS/2 Touchpad")},
                                      {QStringLiteral("type"), QStringLiteral("pointer")},
                                      {QStringLiteral("scroll_factor"), 1.0}}};
        for (const Keyboard& keyboard : std::as_const(keyboards_))
            inputs.append(described(keyboard));
        client->write(message(getInputs, json(inputs)));
    } else if (type == subscribe) {
        // A payload that is no JSON array parses to an empty one and is refused like a list
        // without "input".
        const bool takesInput = !refusesSubscriptions_ && QJsonDocument::fromJson(payload).array().contains(
                                                              QJsonValue(QStringLiteral("input")));
        if (takesInput)
            subscribers_.append(client);
        client->write(message(subscribe, takesInput ? "{\"success\": true}" : "{\"success\": false}"));
    } else if (type == command) {
        const QString text = QString::fromUtf8(payload);
        // Recorded before the error is considered, so commands() also lists the refused ones.
        commands_.append(text);
        if (!commandError_.isEmpty()) {
            client->write(
                message(command, json(QJsonArray{QJsonObject{{QStringLiteral("success"), false},
                                                             {QStringLiteral("parse_error"), false},
                                                             {QStringLiteral("error"), commandError_}}})));
            return;
        }
        // The pattern must match the whole command. Other commands are recorded and answered with
        // success but change nothing.
        const QRegularExpressionMatch switching =
            QRegularExpression(QStringLiteral("^input type:keyboard xkb_switch_layout (\\d+)$")).match(text);
        if (switching.hasMatch()) {
            const int index = switching.captured(1).toInt();
            for (Keyboard& keyboard : keyboards_)
                if (index < keyboard.layoutNames.size() && keyboard.active != index) {
                    keyboard.active = index;
                    announce(QStringLiteral("xkb_layout"), keyboard);
                }
        }
        // Written after the events, so a client that subscribed on this same connection reads the
        // change before the answer.
        client->write(message(command, "[{\"success\": true}]"));
    }
}

void SwayStandIn::announce(const QString& change, const Keyboard& keyboard) {
    // Describes the keyboard as it is now, so callers must store the change before announcing it.
    sendToSubscribers(inputEvent(change, described(keyboard)));
}
