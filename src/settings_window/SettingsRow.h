#pragma once

#include <QWidget>
#include <functional>

class QHBoxLayout;

// A two-way connection between a row's control and a value stored elsewhere (the settings, the user
// defaults). The control reads through `get` and writes through `set`.
template <typename T> struct ValueBinding {
    std::function<T()> get;
    std::function<void(const T&)> set;
};

// The common shape of the settings rows: the title, a flexible space, then the row's controls.
class SettingsRow : public QWidget {
    Q_OBJECT
public:
    // `title` is a localization key.
    explicit SettingsRow(const char* title, QWidget* parent = nullptr);

protected:
    // Adds a control after the space; it is announced by the row's title.
    void addTrailing(QWidget* control);

private:
    QHBoxLayout* layout_;
    QString title_;
};
