#pragma once

#include "platform/linux/compositor/CompositorKeyboardLayouts.h"

#include <QJsonValue>
#include <QStringList>
#include <memory>

class MainQueue;
class SwayIpc;

// sway's own keyboard layouts, through its IPC: GET_INPUTS lists each keyboard's layouts (their long
// names, "German") and the active one; `input` events tell a switch on a keyboard (`xkb_layout`), a new
// keymap (`xkb_keymap`, then everything is read again) and keyboards coming and going. Each keyboard has
// its own layout state: the current layout is that of the keyboard that changed last, at first of the
// first keyboard that has layouts. A selection switches every keyboard (`input type:keyboard
// xkb_switch_layout N`), which sway announces back.
class SwayKeyboardLayouts : public CompositorKeyboardLayouts {
    Q_OBJECT
public:
    // select()'s status when sway refused the command, or could not be asked.
    static constexpr int statusRefused = -2;
    static constexpr int statusUnreachable = -3;

    // `socketPath`: $SWAYSOCK. Empty, or where sway cannot be reached, the layouts stay unknown, with a
    // line saying why; a sway that answers later is found then.
    SwayKeyboardLayouts(MainQueue& queue, const QString& socketPath, QObject* parent = nullptr);
    ~SwayKeyboardLayouts() override;

protected:
    void switchLayout(int index, std::function<void(int status)> done) override;

private:
    struct Keyboard {
        QString identifier; // "1:1:AT_Translated_Set_2_keyboard"
        QStringList layoutNames;
        std::optional<int> active;
        bool operator==(const Keyboard&) const = default;
    };

    static std::optional<Keyboard> keyboardFrom(const QJsonValue& input);
    void readInputs();
    void takeInputs(const std::optional<QJsonValue>& inputs);
    void takeEvent(const QJsonValue& event);
    void takeLayoutSwitch(const Keyboard& keyboard);
    // Hands the current keyboard's layouts over; as a switch where only its active layout changed.
    void tell(bool isSwitch);
    void lose(const QString& reason);

    std::unique_ptr<SwayIpc> ipc_;
    QList<Keyboard> keyboards_; // those with layouts, in sway's order
    QString currentKeyboard_;
    bool isReading_ = false;
    // An event came while GET_INPUTS was under way, so its answer may be older than the event.
    bool mustReadAgain_ = false;
    bool hasBeenReady_ = false;
    bool hasToldFailure_ = false;
};
