#pragma once

#include <QAbstractButton>

// A switch-style checkable button: a rounded track, accent-coloured when on, with a white knob.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {40, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
