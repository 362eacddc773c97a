#pragma once

#include <QWidget>

class InputMethodManager;
class UserDefaults;

// The HUD for the current input method as the preferences draw it now, at 0.62 of its size about the
// centre of a 190 × 78 frame. Redraws when the input method or any preference changes.
class HUDPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr double scale = 0.62;

    HUDPreview(InputMethodManager& inputMethodManager, const UserDefaults& userDefaults,
               QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    InputMethodManager& inputMethodManager_;
    const UserDefaults& userDefaults_;
};
