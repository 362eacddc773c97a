/*
 * Loads a script into KWin over D-Bus and watches that it keeps running. A new bus owner starts
 * load(), which writes the script to a file, calls loadScript, then run(), and waits for the
 * script's own report; refusals, silence and a later unload all lead back to load(). Every load
 * and every owner change raises attempt_, and the callbacks compare the value they captured with
 * it, so a late reply or timer can't disturb a newer load.
 */
#include "platform/linux/kde/KWinScript.h"

#include "platform/FailureOutput.h"
#include "platform/linux/input_methods/DBusCalls.h"
#include "platform/linux/kde/KWinWindowReports.h"

#include <QCoreApplication>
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
// KWin answers `run` only once it has read and evaluated the script, seconds on a loaded machine.
constexpr int kwinReplyTimeoutMs = 5000;

QDBusMessage scriptingCall(const QString& method, const QVariantList& arguments) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(KWinScript::kwinService, scriptingPath, scriptingInterface, method);
    call.setArguments(arguments);
    return call;
}

// Checking the signature as well guarantees that a first argument of the expected type exists
// before callers read it.
bool isReply(const QDBusMessage& reply, QLatin1String signature) {
    return reply.type() == QDBusMessage::ReplyMessage && reply.signature() == signature;
}
} // namespace

KWinScript::KWinScript(KWinWindowReports& reports, MainQueue& queue, QDBusConnection bus, QObject* parent)
    : QObject(parent), reports_(reports), queue_(queue), bus_(std::move(bus)),
      kwinWatcher_(kwinService, bus_, QDBusServiceWatcher::WatchForOwnerChange) {
    connect(&reports_, &KWinWindowReports::reportReceived, this, [this] { reportedSinceCheck_ = true; });
    connect(&reports_, &KWinWindowReports::scriptStarted, this, &KWinScript::scriptStarted);
    // The watcher tells only of changes from now on, so a KWin that is already running has to be
    // found with the GetNameOwner call below.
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

// The unload call blocks, up to a timeout, so that it is done before the object goes away.
// Auto-start is off because ending must not bring up a KWin that has just left the bus.
KWinScript::~KWinScript() {
    if (!kwinOwner_.isEmpty() && !scriptName_.isEmpty()) {
        QDBusMessage call = scriptingCall(QStringLiteral("unloadScript"), {scriptName_});
        call.setAutoStartService(false);
        bus_.call(call, QDBus::Block, DBusCalls::replyTimeoutMs);
    }
    if (!scriptName_.isEmpty())
        QFile::remove(QDir(scriptFolder()).filePath(scriptName_ + QStringLiteral(".js")));
}

// Runs for a KWin that appeared, was replaced or left (empty owner). The caller to accept is set
// before load(), since the script's first report would otherwise be refused. Raising attempt_ here
// matters for an empty owner, where no load() follows to make pending replies and timers stale.
void KWinScript::kwinOwnerChanged(const QString& owner) {
    kwinOwner_ = owner;
    reports_.setTrustedCaller(owner);
    isRunning_ = false;
    refusals_ = 0;
    loadsWithoutReport_ = 0;
    ++attempt_;
    if (!owner.isEmpty())
        load();
}

void KWinScript::load() {
    const std::uint64_t attempt = ++attempt_;
    isRunning_ = false;
    // A load of an earlier Tavrin that did not end cleanly, or one that never reported, would report
    // alongside the new one.
    unloadEarlierLoads();
    // The counter rises with every load, retries included: process 4242 uses tavrin-focus-4242-1,
    // then tavrin-focus-4242-2. The name must be set before writeScriptFile(), which uses it for
    // the file and inside the script.
    scriptName_ =
        QStringLiteral("%1-%2-%3").arg(namePrefix).arg(QCoreApplication::applicationPid()).arg(++loadsMade_);
    const QString path = writeScriptFile();
    // Without a file nothing is scheduled, so the next try comes with the next change of KWin's
    // owner.
    if (path.isEmpty())
        return;
    DBusCalls::async(
        bus_, scriptingCall(QStringLiteral("loadScript"), {path, scriptName_}), this,
        [this, attempt](const QDBusMessage& reply) {
            if (attempt != attempt_)
                return;
            // An id of 0 is valid; negative ids, errors and replies of another signature count as
            // refusals.
            if (isReply(reply, QLatin1String("i")) && reply.arguments().constFirst().toInt() >= 0) {
                refusals_ = 0;
                run(reply.arguments().constFirst().toInt());
                return;
            }
            loadRefused(reply.type() == QDBusMessage::ErrorMessage ? reply.errorMessage()
                                                                   : QStringLiteral("KWin refused it"));
        },
        kwinReplyTimeoutMs);
}

// KWin answers -1 while a script of the name is loaded or still being deleted, and a busy KWin may
// not answer in time: both pass, so the load is tried again a little later.
void KWinScript::loadRefused(const QString& why) {
    if (refusals_ >= loadRetries) {
        printFailure(QStringLiteral("Failed to load Tavrin's KWin script: ") + why);
        return;
    }
    // The delays are 0.5, 1, 2, 4 and 8 seconds, so a load is given up after six tries and 15.5
    // seconds of waiting, plus the time the replies take. load() leaves refusals_ alone; an
    // accepted load or a new owner resets it.
    const double delay = firstRetryDelay * double(1 << refusals_++);
    // The queue is not owned here and may run the task after this object is gone, hence the
    // QPointer.
    queue_.after(delay, [self = QPointer(this), attempt = attempt_] {
        if (self && attempt == self->attempt_)
            self->load();
    });
}

// Plasma 6 puts the loaded script's object at /Scripting/Script<id>, Plasma 5 at /<id>. A reply says
// little (KWin answers `run` even when the script failed, or when the id was another running script's):
// the first report decides.
void KWinScript::run(int scriptId) {
    const std::uint64_t attempt = attempt_;
    const auto runAt = [](const QString& path) {
        return QDBusMessage::createMethodCall(kwinService, path, scriptInterface, QStringLiteral("run"));
    };
    DBusCalls::async(
        bus_, runAt(QStringLiteral("/Scripting/Script%1").arg(scriptId)), this,
        [this, attempt, scriptId, runAt](const QDBusMessage& reply) {
            // Only a real error leads to the Plasma 5 path. A missing reply may mean that KWin is
            // still evaluating the script, so it is left to the first report.
            if (attempt == attempt_ && reply.type() == QDBusMessage::ErrorMessage &&
                !DBusCalls::isNoReply(reply))
                DBusCalls::async(
                    bus_, runAt(QStringLiteral("/%1").arg(scriptId)), this, [](const QDBusMessage&) {},
                    kwinReplyTimeoutMs);
        },
        kwinReplyTimeoutMs);
    // The wait starts when the call is sent, not when it is answered, so it covers the time KWin
    // needs to evaluate the script.
    expectFirstReport();
}

void KWinScript::expectFirstReport() {
    queue_.after(firstReportTimeout, [self = QPointer(this), attempt = attempt_] {
        if (!self || attempt != self->attempt_ || self->isRunning_)
            return;
        // Two silent loads are each followed by a fresh one and the third ends it, after about 30
        // seconds of waiting. The count survives load() and is reset by a started script or a new
        // owner.
        if (self->loadsWithoutReport_ >= reloadsWithoutReport) {
            printFailure(QStringLiteral("Tavrin's KWin script loaded but never reported; KWin's log may say "
                                        "why (kwin_scripting)"));
            return;
        }
        ++self->loadsWithoutReport_;
        self->load();
    });
}

void KWinScript::scriptStarted(const QString& name) {
    // A report from an earlier load that is still running carries another name and must not mark
    // the newest one as running.
    if (name != scriptName_)
        return;
    isRunning_ = true;
    loadsWithoutReport_ = 0;
}

void KWinScript::checkLiveness() {
    // Reading the flag also clears it, so a report spares the script one check and the next period
    // starts from nothing.
    if (!isRunning_ || std::exchange(reportedSinceCheck_, false))
        return;
    const std::uint64_t attempt = attempt_;
    DBusCalls::async(bus_, scriptingCall(QStringLiteral("isScriptLoaded"), {scriptName_}), this,
                     [this, attempt](const QDBusMessage& reply) {
                         // An error or a timeout proves nothing about the script, so only a clear
                         // "false" loads it again.
                         if (attempt != attempt_ || !isReply(reply, QLatin1String("b")))
                             return;
                         if (!reply.arguments().constFirst().toBool())
                             load();
                     });
}

// Every earlier load left its file here, named after it.
void KWinScript::unloadEarlierLoads() {
    // The pattern has no process id, so it also finds files left by other processes. The base name
    // of a file is the script name KWin knows. These unload calls go out before loadScript on the
    // same connection, and D-Bus keeps that order.
    const QDir folder(scriptFolder());
    const QFileInfoList files = folder.entryInfoList({namePrefix + QStringLiteral("*.js")}, QDir::Files);
    for (const QFileInfo& file : files) {
        if (!kwinOwner_.isEmpty())
            DBusCalls::async(bus_, scriptingCall(QStringLiteral("unloadScript"), {file.completeBaseName()}),
                             this, [](const QDBusMessage&) {});
        QFile::remove(file.filePath());
    }
}

// The script learns its name from a line put before it.
QString KWinScript::writeScriptFile() {
    const QString folder = scriptFolder();
    const QString path = QDir(folder).filePath(scriptName_ + QStringLiteral(".js"));
    QFile source(scriptResource);
    QSaveFile target(path);
    // The order counts: the folder must exist before its permissions are narrowed to the owner,
    // and that happens before anything is written into it. QSaveFile puts the file in place only
    // at commit(), so KWin can't read a half-written script, and a failed step leaves no file
    // under the final name.
    const bool written =
        QDir().mkpath(folder) &&
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
        source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly) &&
        target.write(QStringLiteral("const scriptName = \"%1\";\n").arg(scriptName_).toUtf8()) >= 0 &&
        target.write(source.readAll()) >= 0 && target.commit();
    if (!written) {
        printFailure(QStringLiteral("Failed to write Tavrin's KWin script to ") + path);
        return {};
    }
    return path;
}

QString KWinScript::scriptFolder() const {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/tavrin");
}
