#pragma once

#include "platform/TextInputSources.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <cstdint>

class QDBusMessage;

// The keyboard layouts of KDE Plasma on Wayland, from KWin's org.kde.keyboard /Layouts: one source per
// layout, with the ids the X11 layouts have ("xkb:de", "xkb:us(intl)", the variant read from kxkbrc
// each time KWin lists its layouts) and the long names ("German"). The answers come from what the last
// replies and signals said; select() asks KWin without waiting and takes the layout as current at once, and a
// refusal is read back as a refresh.
class KdeKeyboardLayouts : public TextInputSources {
    Q_OBJECT
public:
    static inline const QString serviceName = QStringLiteral("org.kde.keyboard");

    explicit KdeKeyboardLayouts(const QDBusConnection& sessionBus, QObject* parent = nullptr);

    std::optional<InputSourceInfo> currentSource() override;
    std::optional<QList<InputSourceInfo>> enabledSources() override;
    // 0 when KWin switched, -1 when the source is not among the layouts, else KWin's refusal.
    void select(const InputSourceInfo& source, std::function<void(int status)> done) override;
    bool hasAnswered() const override { return sources_.has_value() && current_.has_value(); }
    // KWin signals every layout change and list change; nothing is read but in answer to one.
    bool announcesEverySwitch() const override { return true; }

private Q_SLOTS:
    void layoutChanged(uint index);
    void layoutListChanged();

private:
    void readList();
    void readCurrent();
    void takeCurrent(std::optional<int> index, bool isSwitch);
    void announceFirstAnswers(bool hadAnswered);
    std::optional<int> indexOf(const InputSourceInfo& source) const;
    QDBusMessage layoutsCall(const QString& method) const;

    QDBusConnection bus_;
    QDBusServiceWatcher serviceWatcher_;
    std::optional<QList<InputSourceInfo>> sources_;
    std::optional<int> current_;
    // Only the newest read of each kind is taken.
    std::uint64_t listGeneration_ = 0;
    std::uint64_t currentGeneration_ = 0;
};
