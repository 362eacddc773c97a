#pragma once

#include "platform/linux/input_methods/FrameworkInputSources.h"
#include "platform/linux/input_methods/IBusEngineDescription.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QHash>

class QDBusMessage;

// IBus on its own bus. The sources are the engines of the general/preload-engines setting (the list the
// user enabled), named by their long names; the current one is the global engine, followed through
// the GlobalEngineChanged signal. The synchronous answers come from what the last replies and signals
// said; nothing waits for the daemon.
class IBusInputSources : public FrameworkInputSources {
    Q_OBJECT
public:
    static inline const QString serviceName = QStringLiteral("org.freedesktop.IBus");

    explicit IBusInputSources(const QDBusConnection& ibusBus, QObject* parent = nullptr);

    std::optional<InputSourceInfo> currentSource() override;
    bool announcesEverySwitch() const override { return true; }

private Q_SLOTS:
    void refreshList();
    void globalEngineChanged(const QString& engineName);
    void configValueChanged(const QString& section, const QString& name, const QDBusVariant& value);

private:
    InputSourceInfo describe(const QString& engineName) const override;
    bool hasReadCurrent() const override { return hasReadCurrent_; }
    void selectEnabled(const QString& engineName, std::function<void(int status)> done) override;
    // `then` runs once the answer is taken in.
    void readGlobalEngine(std::function<void()> then = {});
    void readEngines(const QStringList& names, quint64 generation);
    void takeCurrent(const QString& engineName);

    QDBusConnection bus_;
    QDBusServiceWatcher configWatcher_;
    QHash<QString, IBusEngineDescription> known_; // descriptions seen so far, by engine name
    QString current_;                             // empty: no global engine (yet)
    bool hasReadCurrent_ = false;                 // the global engine was asked for and answered
};
