#include "platform/linux/hyprland/HyprlandIpc.h"

#include <QDir>
#include <QLocalSocket>
#include <QRegularExpression>
#include <memory>
#include <utility>

namespace {
// Hyprland cuts an event's data at 1024 bytes; a line far longer is no event of its.
constexpr qsizetype longestEventLine = 64 * 1024;
} // namespace

std::optional<QString> HyprlandIpc::instanceFolder(const QString& runtimeDirectory, const QString& signature,
                                                   QString* problem) {
    if (signature.isEmpty()) {
        *problem = QStringLiteral("HYPRLAND_INSTANCE_SIGNATURE is not set");
        return std::nullopt;
    }
    // Hyprland's signatures are a hash, a time and a number joined by underscores; anything that could
    // lead out of its folder is not one.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    if (!plainName.match(signature).hasMatch() || signature == QLatin1String(".") ||
        signature == QLatin1String("..")) {
        *problem = QStringLiteral("HYPRLAND_INSTANCE_SIGNATURE is no instance's name");
        return std::nullopt;
    }
    if (runtimeDirectory.isEmpty()) {
        *problem = QStringLiteral("XDG_RUNTIME_DIR is not set");
        return std::nullopt;
    }
    return QDir(runtimeDirectory).filePath(QStringLiteral("hypr/") + signature);
}

HyprlandIpc::HyprlandIpc(MainQueue& queue, const QString& instanceFolder, QObject* parent)
    : QObject(parent), folder_(instanceFolder),
      events_(queue, QDir(instanceFolder).filePath(QStringLiteral(".socket2.sock")), this) {
    connect(&events_, &CompositorSocket::opened, this, &HyprlandIpc::eventsOpened);
    connect(&events_, &CompositorSocket::closed, this, &HyprlandIpc::eventsClosed);
    connect(&events_, &CompositorSocket::arrived, this, &HyprlandIpc::takeEventLines);
}

HyprlandIpc::~HyprlandIpc() {
    for (QLocalSocket* socket : findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly))
        socket->disconnect();
}

void HyprlandIpc::openEvents() {
    events_.open();
}

QString HyprlandIpc::requestPath() const {
    return QDir(folder_).filePath(QStringLiteral(".socket.sock"));
}

void HyprlandIpc::request(const QByteArray& request,
                          std::function<void(std::optional<QByteArray> answer)> done) {
    struct Pending {
        QByteArray answer;
        bool connected = false;
        std::function<void(std::optional<QByteArray>)> done;
    };
    auto* socket = new QLocalSocket(this);
    const auto pending = std::make_shared<Pending>(Pending{{}, false, std::move(done)});
    // A refusal may come inside connectToServer(): the answer always waits for a later turn.
    const auto finish = [this, socket, pending](bool answered) {
        if (!pending->done)
            return;
        socket->deleteLater();
        QMetaObject::invokeMethod(
            this,
            [callback = std::exchange(pending->done, nullptr),
             answer = answered ? std::optional(pending->answer) : std::nullopt] { callback(answer); },
            Qt::QueuedConnection);
    };
    // Hyprland (up to 0.56) waits for the request inside its event loop as soon as it accepted the
    // connection: it goes out at once, before anything of Tavrin's waits for Hyprland in turn.
    connect(socket, &QLocalSocket::connected, socket, [socket, request, pending] {
        pending->connected = true;
        socket->write(request);
        socket->flush();
    });
    connect(socket, &QLocalSocket::readyRead, socket,
            [socket, pending] { pending->answer += socket->readAll(); });
    // Hyprland closes the connection once it answered: the answer is what came until then.
    connect(socket, &QLocalSocket::disconnected, socket,
            [pending, finish] { finish(!pending->answer.isEmpty()); });
    // A connection that was made ends in disconnected, which tells it.
    connect(socket, &QLocalSocket::errorOccurred, socket, [pending, finish](QLocalSocket::LocalSocketError) {
        if (!pending->connected)
            finish(false);
    });
    socket->connectToServer(requestPath());
}

void HyprlandIpc::takeEventLines() {
    QByteArray& received = events_.received();
    qsizetype start = 0;
    for (qsizetype end = received.indexOf('\n'); end >= 0; end = received.indexOf('\n', start)) {
        const QByteArray line = received.mid(start, end - start);
        start = end + 1;
        const qsizetype separator = line.indexOf(">>");
        if (separator < 0) {
            Q_EMIT malformedEvent(line);
            continue;
        }
        Q_EMIT eventArrived(QString::fromUtf8(line.left(separator)),
                            QString::fromUtf8(line.mid(separator + 2)));
    }
    received.remove(0, start);
    if (received.size() > longestEventLine) {
        Q_EMIT malformedEvent(received.left(80));
        received.clear();
    }
}
