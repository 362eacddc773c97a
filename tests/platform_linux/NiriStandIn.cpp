/*
 * Plays the server end of a line-based JSON protocol on a local socket, so a client can be tested
 * without the real compositor. Bytes arriving on a connection are cut into lines and handed to
 * take(), which records each one and answers it on the same connection. An EventStream request
 * also puts the connection in streams_, and later changes are written to those connections. Layout
 * names and the current index are shared state: a change is stored first, then announced.
 */
#include "platform_linux/NiriStandIn.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>

namespace {
// Compact JSON holds no line break, so the appended newline alone marks where a message ends.
QByteArray lineOf(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}
} // namespace

NiriStandIn::NiriStandIn(QString path, QObject* parent) : QObject(parent), path_(std::move(path)) {
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = server_.nextPendingConnection()) {
            connect(client, &QLocalSocket::readyRead, client, [this, client] {
                // One readyRead can bring several requests or half of one; an unfinished line
                // stays buffered until its newline arrives.
                while (client->canReadLine())
                    take(client, client->readLine().trimmed());
            });
            connect(client, &QLocalSocket::disconnected, client, [this, client] {
                // Leaves the list before the socket is deleted, so sendOnStreams() does not write
                // to a dangling pointer.
                streams_.removeAll(client);
                client->deleteLater();
            });
        }
    });
}

NiriStandIn::~NiriStandIn() {
    quit();
}

bool NiriStandIn::listen() {
    // A socket file left behind by a killed run would make listen() fail.
    QLocalServer::removeServer(path_);
    return server_.listen(path_);
}

void NiriStandIn::quit() {
    server_.close();
    for (QLocalSocket* client : server_.findChildren<QLocalSocket*>()) {
        // Cuts the handlers first, since abort() would otherwise run the disconnected lambda and
        // schedule a second deletion of a socket deleted here.
        client->disconnect();
        client->abort();
        delete client;
    }
    streams_.clear();
}

void NiriStandIn::changeLayouts(const QStringList& names, int current) {
    names_ = names;
    current_ = current;
    sendOnStreams(lineOf({{QStringLiteral("KeyboardLayoutsChanged"),
                           QJsonObject{{QStringLiteral("keyboard_layouts"), layouts()}}}}));
}

void NiriStandIn::switchTo(int index) {
    current_ = index;
    sendOnStreams(
        lineOf({{QStringLiteral("KeyboardLayoutSwitched"), QJsonObject{{QStringLiteral("idx"), index}}}}));
}

void NiriStandIn::sendOnStreams(const QByteArray& line) {
    for (QLocalSocket* stream : std::as_const(streams_))
        stream->write(line);
}

void NiriStandIn::take(QLocalSocket* client, const QByteArray& line) {
    requests_.append(line);
    const QJsonObject handled{{QStringLiteral("Ok"), QStringLiteral("Handled")}};
    // Requests are JSON strings, so the quotes belong to the compared bytes.
    if (line == "\"EventStream\"") {
        client->write(lineOf(handled));
        // niri's stream begins with its whole state: workspaces and windows first, which Tavrin passes by.
        client->write(lineOf({{QStringLiteral("WorkspacesChanged"),
                               QJsonObject{{QStringLiteral("workspaces"), QJsonArray()}}}}));
        if (streamStartsWithLayouts)
            client->write(lineOf({{QStringLiteral("KeyboardLayoutsChanged"),
                                   QJsonObject{{QStringLiteral("keyboard_layouts"), layouts()}}}}));
        streams_.append(client);
        return;
    }
    if (line == "\"KeyboardLayouts\"") {
        client->write(
            lineOf({{QStringLiteral("Ok"), QJsonObject{{QStringLiteral("KeyboardLayouts"), layouts()}}}}));
        return;
    }
    const QJsonObject request = QJsonDocument::fromJson(line).object();
    const QJsonValue index = request.value(QStringLiteral("Action"))
                                 .toObject()
                                 .value(QStringLiteral("SwitchLayout"))
                                 .toObject()
                                 .value(QStringLiteral("layout"))
                                 .toObject()
                                 .value(QStringLiteral("Index"));
    // A missing step in the chain gives an undefined value, so anything but
    // {"Action":{"SwitchLayout":{"layout":{"Index":2}}}} with a number ends here.
    if (!index.isDouble()) {
        client->write(lineOf({{QStringLiteral("Err"), QStringLiteral("error parsing request")}}));
        return;
    }
    if (!refuseSwitchesWith.isEmpty()) {
        client->write(lineOf({{QStringLiteral("Err"), refuseSwitchesWith}}));
        return;
    }
    // The reply is written before the event, so a requester sees Handled before the switch is
    // announced.
    client->write(lineOf(handled));
    switchTo(index.toInt());
}

QJsonObject NiriStandIn::layouts() const {
    return {{QStringLiteral("names"), QJsonArray::fromStringList(names_)},
            {QStringLiteral("current_idx"), current_}};
}
