/*
 * Passes requests on to one active source, and swaps that source as daemons come and go. Owner
 * changes on the session bus, changes to the IBus address file and a lost IBus connection all lead
 * to choose(), which picks a backend and hands it to use(). `active_` points at the framework in
 * use or else at the fallback. Callbacks given to select() and readCurrentSource() go through
 * owe(), so that use() can still answer them when it drops the framework they were waiting for.
 */
#include "platform/linux/input_methods/SwitchingInputSources.h"

#include "platform/linux/input_methods/DBusCalls.h"
#include "platform/linux/input_methods/Fcitx5InputSources.h"
#include "platform/linux/input_methods/IBusAddress.h"
#include "platform/linux/input_methods/IBusInputSources.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {
const QString fallbackName = QStringLiteral("xkb");

void announce(const QString& backendName) {
    const QByteArray line = "Input sources: " + backendName.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
    std::fflush(stdout);
}

} // namespace

SwitchingInputSources::SwitchingInputSources(MainQueue& queue, TextInputSources& fallback,
                                             const QDBusConnection& sessionBus, bool inputWakesPolls,
                                             QObject* parent)
    : TextInputSources(parent), queue_(queue), fallback_(fallback), sessionBus_(sessionBus),
      serviceWatcher_(Fcitx5InputSources::serviceName, sessionBus, QDBusServiceWatcher::WatchForOwnerChange),
      inputWakesPolls_(inputWakesPolls), active_(&fallback) {
    serviceWatcher_.addWatchedService(IBusInputSources::serviceName); // ibus-daemon is on the session bus too
    // The fallback stays connected for good, so its signals are passed on only while it is active;
    // a framework's are connected in use().
    connect(&fallback_, &TextInputSources::selectedSourceChanged, this, [this] {
        if (active_ == &fallback_)
            Q_EMIT selectedSourceChanged();
    });
    connect(&fallback_, &TextInputSources::sourcesRefreshed, this, [this] {
        if (active_ == &fallback_)
            Q_EMIT sourcesRefreshed();
    });
    // An empty new owner means the service left the bus. IBus needs no flag of its own, as
    // choose() looks for its address and tries to connect.
    connect(&serviceWatcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString& service, const QString&, const QString& newOwner) {
                if (service == Fcitx5InputSources::serviceName)
                    isFcitx5Running_ = !newOwner.isEmpty();
                choose();
            });
    connect(&addressWatcher_, &QFileSystemWatcher::directoryChanged, this, &SwitchingInputSources::choose);
    connect(&addressWatcher_, &QFileSystemWatcher::fileChanged, this, &SwitchingInputSources::choose);
    isFcitx5Running_ =
        DBusCalls::hasOwner(sessionBus_, Fcitx5InputSources::serviceName); // then the watcher tells
    choose();
}

SwitchingInputSources::~SwitchingInputSources() {
    // The framework goes first, while the IBus connection it may use is still registered. The
    // fallback is not owned here.
    delete framework_;
    closeIBus();
}

std::optional<InputSourceInfo> SwitchingInputSources::currentSource() {
    return active_->currentSource();
}

std::optional<QList<InputSourceInfo>> SwitchingInputSources::enabledSources() {
    return active_->enabledSources();
}

void SwitchingInputSources::select(const InputSourceInfo& source, std::function<void(int status)> done) {
    active_->select(source, owe(std::move(done), DBusCalls::statusFrameworkGone));
}

void SwitchingInputSources::readCurrentSource(std::function<void(std::optional<InputSourceInfo>)> done) {
    active_->readCurrentSource(owe(std::move(done), std::optional<InputSourceInfo>()));
}

// Wraps `done` so that it is answered once, by the framework or by answerOwedAsGone(). Both
// closures share one function object: if request 1 is answered in time, its entry leaves `owed_`;
// if the framework is replaced first, `whenGone` is given and a late reply finds the function
// empty.
template <typename Answer>
std::function<void(Answer)> SwitchingInputSources::owe(std::function<void(Answer)> done, Answer whenGone) {
    // Whichever comes first answers; the other finds nothing left to answer.
    auto pending = std::make_shared<std::function<void(Answer)>>(std::move(done));
    const auto answer = [pending](Answer value) {
        if (*pending)
            std::exchange(*pending, {})(std::move(value));
    };
    const quint64 request = ++requests_;
    owed_.insert(request, [answer, whenGone] { answer(whenGone); });
    return [chooser = QPointer(this), request, answer](Answer value) {
        if (chooser)
            chooser->owed_.remove(request);
        answer(std::move(value));
    };
}

void SwitchingInputSources::answerOwedAsGone() {
    for (const std::function<void()>& answer : std::exchange(owed_, {}))
        later(answer);
}

bool SwitchingInputSources::hasAnswered() const {
    return active_->hasAnswered();
}

bool SwitchingInputSources::isFrameworkMissing() const {
    // Using the fallback counts as missing only after some framework has been used;
    // `hasUsedFramework_` is never reset.
    return (hasUsedFramework_ && active_ == &fallback_) || !active_->hasAnswered();
}

bool SwitchingInputSources::announcesEverySwitch() const {
    return active_->announcesEverySwitch();
}

void SwitchingInputSources::expectSwitch() {
    active_->expectSwitch();
}

QString SwitchingInputSources::frameworkName() const {
    if (backendName_ == QLatin1String("ibus"))
        return QStringLiteral("IBus");
    if (backendName_ == fallbackName)
        return QStringLiteral("XKB");
    return backendName_;
}

// Runs on each event and leaves a backend that still fits untouched. fcitx5 comes before IBus when
// both run.
void SwitchingInputSources::choose() {
    watchAddressFile(); // the file or its folder may have just appeared
    if (isFcitx5Running_) {
        if (backendName_ != QLatin1String("fcitx5"))
            use(new Fcitx5InputSources(queue_, sessionBus_, inputWakesPolls_, this),
                QStringLiteral("fcitx5"));
        return;
    }
    const QString address = IBusAddress::find();
    if (backendName_ == QLatin1String("ibus") && address == ibusAddress_)
        return; // still the same daemon; its going away shows as a disconnect
    if (!address.isEmpty() && connectIBus(address)) {
        use(new IBusInputSources(QDBusConnection(ibusConnectionName_), this), QStringLiteral("ibus"),
            address);
        return;
    }
    if (backendName_ != fallbackName)
        use(nullptr, fallbackName);
}

void SwitchingInputSources::ibusDisconnected() {
    ibusAddress_.clear();
    choose();
}

void SwitchingInputSources::use(TextInputSources* framework, const QString& name,
                                const QString& ibusAddress) {
    const bool isFirstChoice = backendName_.isEmpty();
    if (framework_) {
        // Cut off now, because it lives until the event loop deletes it and its signals would pass
        // for the new backend's.
        framework_->disconnect(this);
        framework_->deleteLater(); // it may be inside one of its own reply handlers
        answerOwedAsGone();
    }
    // connectIBus() has just made the connection a new IBus backend uses, so only other backends
    // close it.
    if (name != QLatin1String("ibus"))
        closeIBus();
    framework_ = framework;
    active_ = framework ? framework : &fallback_;
    hasUsedFramework_ = hasUsedFramework_ || framework;
    backendName_ = name;
    ibusAddress_ = ibusAddress;
    if (framework) {
        connect(framework, &TextInputSources::selectedSourceChanged, this,
                &TextInputSources::selectedSourceChanged);
        connect(framework, &TextInputSources::sourcesRefreshed, this, &TextInputSources::sourcesRefreshed);
    }
    announce(name);
    // Emitted last, when the members already describe the new backend, so a listener that asks
    // back reaches it.
    if (!isFirstChoice)
        Q_EMIT frameworkChanged();
}

bool SwitchingInputSources::connectIBus(const QString& address) {
    closeIBus();
    // Qt keeps connections by name, and the replaced backend may still hold the former one, so
    // each attempt takes a new number: tavrin-ibus-1, then tavrin-ibus-2.
    ibusConnectionName_ = QStringLiteral("tavrin-ibus-%1").arg(++ibusConnections_);
    QDBusConnection bus = QDBusConnection::connectToBus(address, ibusConnectionName_);
    // A stale file can point at another bus (fcitx5 writes one naming the session bus): IBus must be there.
    if (!bus.isConnected() || !DBusCalls::hasOwner(bus, IBusInputSources::serviceName)) {
        closeIBus();
        return false;
    }
    // The bus library reports a lost daemon as this signal from the connection itself.
    bus.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"), this,
                SLOT(ibusDisconnected()));
    return true;
}

void SwitchingInputSources::closeIBus() {
    if (ibusConnectionName_.isEmpty())
        return;
    QDBusConnection::disconnectFromBus(ibusConnectionName_);
    ibusConnectionName_.clear();
}

void SwitchingInputSources::watchAddressFile() {
    const QString file = IBusAddress::addressFilePath();
    QString folder = QFileInfo(file).absolutePath();
    // Climbs to the nearest folder that exists. For /a/b/c/file with only /a present, /a is
    // watched; when b appears, choose() runs again and the watch moves to /a/b.
    while (!QFileInfo::exists(folder) && folder != QDir::rootPath())
        folder = QFileInfo(folder).absolutePath();
    // The file is watched as well, since a folder's watch does not tell of new contents in a file.
    const QStringList wanted = QFileInfo::exists(file) ? QStringList{folder, file} : QStringList{folder};
    const QStringList watched = addressWatcher_.files() + addressWatcher_.directories();
    // Compared as sets with what is watched now, because the order may differ and the watcher
    // itself drops a file that was deleted.
    if (QSet<QString>(wanted.begin(), wanted.end()) == QSet<QString>(watched.begin(), watched.end()))
        return;
    if (!watched.isEmpty())
        addressWatcher_.removePaths(watched);
    addressWatcher_.addPaths(wanted);
}
