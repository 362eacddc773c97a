/*
 * Answers Hyprland's request socket and feeds its event socket from an in-memory list of
 * keyboards. A request is recorded, answered and its connection closed, while event clients stay
 * connected to receive what post() writes. A switchxkblayout request links the two: it changes a
 * keyboard's active index, which later j/devices replies reflect, and announces the change to the
 * event clients. Clients can connect once listen() has succeeded, and both sockets are served from
 * the event loop.
 */
#include "platform_linux/HyprlandStandIn.h"

#include <QDir>
#include <QStandardPaths>

HyprlandStandIn::HyprlandStandIn()
    : folder_(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/hypr/") +
              QLatin1String(signature)) {
    connect(&requestServer_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = requestServer_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                const QByteArray request = socket->readAll();
                requests.append(request);
                socket->write(answer(request));
                // Pending bytes are still written before the socket closes, so the client gets the
                // whole answer and then the end of the stream.
                socket->disconnectFromServer();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    connect(&eventServer_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = eventServer_.nextPendingConnection()) {
            eventClients_.append(socket);
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

HyprlandStandIn::~HyprlandStandIn() {
    stop();
}

bool HyprlandStandIn::listen() {
    QDir().mkpath(folder_);
    // A socket file left behind by a killed process would make listen() fail.
    QLocalServer::removeServer(folder_ + QStringLiteral("/.socket.sock"));
    QLocalServer::removeServer(folder_ + QStringLiteral("/.socket2.sock"));
    return requestServer_.listen(folder_ + QStringLiteral("/.socket.sock")) &&
           eventServer_.listen(folder_ + QStringLiteral("/.socket2.sock"));
}

void HyprlandStandIn::stop() {
    requestServer_.close();
    eventServer_.close();
    // Closing a server only ends listening; clients already connected have to be disconnected one
    // by one.
    for (const QPointer<QLocalSocket>& client : std::as_const(eventClients_))
        if (client)
            client->disconnectFromServer();
    eventClients_.clear();
}

void HyprlandStandIn::post(const QByteArray& event, const QByteArray& data) {
    postRaw(event + ">>" + data + '\n');
}

void HyprlandStandIn::postRaw(const QByteArray& bytes) {
    // An entry turns null once its disconnected socket is deleted, and the loop below dereferences
    // without a check.
    eventClients_.removeAll(nullptr);
    for (const QPointer<QLocalSocket>& client : std::as_const(eventClients_))
        client->write(bytes);
}

// As src/debug/HyprCtl.cpp writes it (mice and tablets left out), with its trailing commas trimmed.
QByteArray HyprlandStandIn::devicesJson() const {
    QByteArray json = "{\n\"mice\": [\n],\n\"keyboards\": [\n";
    for (qsizetype index = 0; index < keyboards.size(); ++index) {
        const Keyboard& keyboard = keyboards.at(index);
        const QString keymap =
            keyboard.active < 0 ? QStringLiteral("none") : keyboard.longNames.value(keyboard.active);
        json += "    {\n        \"address\": \"0x55d0c0ffee" + QByteArray::number(index) + "\",\n";
        json += "        \"name\": \"" + keyboard.name.toUtf8() + "\",\n";
        json += "        \"rules\": \"\",\n        \"model\": \"\",\n";
        json += "        \"layout\": \"" + keyboard.layout.toUtf8() + "\",\n";
        json += "        \"variant\": \"" + keyboard.variant.toUtf8() + "\",\n";
        json += "        \"options\": \"\",\n";
        // The index is a bare number, or the bare word none when active is negative.
        if (version == Version::v0_51)
            json += "        \"active_layout_index\": " +
                    (keyboard.active < 0 ? QByteArray("none") : QByteArray::number(keyboard.active)) + ",\n";
        json += "        \"active_keymap\": \"" + keymap.toUtf8() + "\",\n";
        if (version != Version::v0_40)
            json += "        \"capsLock\": false,\n";
        json += "        \"main\": " + QByteArray(keyboard.main ? "true" : "false") + "\n    }";
        json += index + 1 < keyboards.size() ? ",\n" : "\n";
    }
    return json + "],\n\"tablets\": [\n],\n\"touch\": [\n],\n\"switches\": [\n]\n}\n";
}

QByteArray HyprlandStandIn::answer(const QByteArray& request) {
    // The test's override sees the request first; when it returns no value, the normal answer
    // follows.
    if (answerInstead)
        if (const std::optional<QByteArray> answer = answerInstead(request))
            return *answer;
    if (request == "j/devices")
        return devicesJson();
    const QStringList words = QString::fromUtf8(request).split(u' ');
    // The split is at single spaces, so a keyboard name containing a space gives more than three
    // words and ends as an unknown request.
    if (words.size() == 3 && words.at(0) == QLatin1String("switchxkblayout"))
        return switchLayout(words.at(1), words.at(2));
    return "unknown request";
}

QByteArray HyprlandStandIn::switchLayout(const QString& keyboard, const QString& command) {
    bool isNumber = false;
    const int index = command.toInt(&isNumber);
    if (!isNumber)
        return "invalid arg 2";
    // Pointers into keyboards, so that the switch below changes the stored entries. Under v0_40
    // "all" is matched only as a literal name.
    QList<Keyboard*> chosen;
    for (Keyboard& candidate : keyboards)
        if ((keyboard == QLatin1String("all") && version != Version::v0_40) || candidate.name == keyboard)
            chosen.append(&candidate);
    if (chosen.isEmpty())
        return "device not found";
    QByteArray errors;
    for (Keyboard* target : std::as_const(chosen)) {
        // With two layout names, 0 and 1 are accepted and 2 adds an error line; the remaining
        // keyboards are still switched.
        if (index < 0 || index >= target->longNames.size()) {
            errors += "layout idx out of range of " + QByteArray::number(target->longNames.size()) + '\n';
            continue;
        }
        // A layout that is already active posts no event, yet the reply is still "ok".
        if (target->active == index)
            continue;
        target->active = index;
        post("activelayout", target->name.toUtf8() + ',' + target->longNames.at(index).toUtf8());
    }
    return errors.isEmpty() ? QByteArray("ok") : errors;
}
