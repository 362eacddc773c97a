#include "platform/linux/kde/KWinScript.h"

#include "platform/FailureOutput.h"
#include "platform/linux/input_methods/DBusCalls.h"
#include "platform/linux/kde/KWinWindowReports.h"

#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
const QString scriptingPath = QStringLiteral("/Scripting");
const QString scriptingInterface = QStringLiteral("org.kde.kwin.Scripting");
const QString scriptInterface = QStringLiteral("org.kde.kwin.Script");
const QString scriptResource = QStringLiteral(":/kwin/tavrin-focus.js");

QDBusMessage scriptingCall(const QString& method, const QVariantList& arguments) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(KWinScript::kwinService, scriptingPath, scriptingInterface, method);
    call.setArguments(arguments);
    return call;
}

bool isReply(const QDBusMessage& reply, QLatin1String signature) {
    return reply.type() == QDBusMessage::ReplyMessage && reply.signature() == signature;
}
} // namespace

KWinScript::KWinScript(KWinWindowReports& reports, MainQueue& queue, QDBusConnection bus, QObject* parent)
    : QObject(parent), reports_(reports), queue_(queue), bus_(std::move(bus)),
      kwinWatcher_(kwinService, bus_, QDBusServiceWatcher::WatchForOwnerChange) {
    sinceLastReport_.start();
    connect(&reports_, &KWinWindowReports::reportReceived, this, [this] { sinceLastReport_.restart(); });
    connect(&kwinWatcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) { kwinOwnerChanged(newOwner); });
    QDBusMessage ownerCall = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
    ownerCall << kwinService;
    DBusCalls::async(bus_, ownerCall, this, [this](const QDBusMessage& reply) {
        // The watcher may have told a newer owner already.
        if (kwinOwner_.isEmpty())
            if (const std::optional<QString> owner = DBusCalls::singleString(reply))
                kwinOwnerChanged(*owner);
    });
    livenessTimer_ = queue_.every(livenessCheckInterval, [this] { checkLiveness(); });
}

KWinScript::~KWinScript() {
    if (kwinOwner_.isEmpty())
        return;
    QDBusMessage call = scriptingCall(QStringLiteral("unloadScript"), {pluginName});
    call.setAutoStartService(false);
    bus_.call(call, QDBus::Block, DBusCalls::replyTimeoutMs);
}

void KWinScript::kwinOwnerChanged(const QString& owner) {
    kwinOwner_ = owner;
    reports_.setTrustedCaller(owner);
    isLoaded_ = false;
    ++attempt_;
    if (!owner.isEmpty())
        load();
}

void KWinScript::load() {
    const std::uint64_t attempt = ++attempt_;
    isLoaded_ = false;
    const QString path = writeScriptFile();
    if (path.isEmpty())
        return;
    // A script of this name still loaded (by a Tavrin that did not end cleanly, or before an unload
    // from outside was complete) would make KWin refuse the new one.
    DBusCalls::async(bus_, scriptingCall(QStringLiteral("unloadScript"), {pluginName}), this,
                     [this, attempt, path](const QDBusMessage&) {
                         if (attempt != attempt_)
                             return;
                         DBusCalls::async(
                             bus_, scriptingCall(QStringLiteral("loadScript"), {path, pluginName}), this,
                             [this, attempt](const QDBusMessage& reply) {
                                 if (attempt != attempt_)
                                     return;
                                 if (!isReply(reply, QLatin1String("i")) ||
                                     reply.arguments().constFirst().toInt() < 0) {
                                     printFailure(QStringLiteral("Failed to load Tavrin's KWin script: ") +
                                                  (reply.type() == QDBusMessage::ErrorMessage
                                                       ? reply.errorMessage()
                                                       : QStringLiteral("KWin refused it")));
                                     return;
                                 }
                                 run(reply.arguments().constFirst().toInt());
                             });
                     });
}

// Plasma 6 puts the loaded script's object at /Scripting/Script<id>, Plasma 5 at /<id>.
void KWinScript::run(int scriptId) {
    const std::uint64_t attempt = attempt_;
    const auto runAt = [this](const QString& path) {
        return QDBusMessage::createMethodCall(kwinService, path, scriptInterface, QStringLiteral("run"));
    };
    const auto ran = [this, attempt] {
        if (attempt != attempt_)
            return;
        isLoaded_ = true;
        sinceLastReport_.restart();
        Q_EMIT loaded();
    };
    DBusCalls::async(bus_, runAt(QStringLiteral("/Scripting/Script%1").arg(scriptId)), this,
                     [this, attempt, scriptId, runAt, ran](const QDBusMessage& reply) {
                         if (attempt != attempt_)
                             return;
                         if (reply.type() == QDBusMessage::ReplyMessage) {
                             ran();
                             return;
                         }
                         DBusCalls::async(
                             bus_, runAt(QStringLiteral("/%1").arg(scriptId)), this,
                             [attempt, this, ran](const QDBusMessage& oldReply) {
                                 if (attempt != attempt_)
                                     return;
                                 if (oldReply.type() == QDBusMessage::ReplyMessage)
                                     ran();
                                 else
                                     printFailure(QStringLiteral("Failed to start Tavrin's KWin script: ") +
                                                  oldReply.errorMessage());
                             });
                     });
}

void KWinScript::checkLiveness() {
    if (!isLoaded_ || sinceLastReport_.elapsed() < qint64(livenessCheckInterval * 1000))
        return;
    const std::uint64_t attempt = attempt_;
    DBusCalls::async(bus_, scriptingCall(QStringLiteral("isScriptLoaded"), {pluginName}), this,
                     [this, attempt](const QDBusMessage& reply) {
                         if (attempt != attempt_ || !isReply(reply, QLatin1String("b")))
                             return;
                         sinceLastReport_.restart();
                         if (!reply.arguments().constFirst().toBool())
                             load();
                     });
}

QString KWinScript::writeScriptFile() {
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/tavrin");
    const QString path = folder + QStringLiteral("/tavrin-focus.js");
    QFile source(scriptResource);
    QSaveFile target(path);
    const bool written =
        QDir().mkpath(folder) &&
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
        source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly) &&
        target.write(source.readAll()) >= 0 && target.commit();
    if (!written) {
        printFailure(QStringLiteral("Failed to write Tavrin's KWin script to ") + path);
        return {};
    }
    return path;
}
