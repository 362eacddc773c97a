#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A 26 × 26 rounded tile in a soft gradient of its colour with a white symbol on it.
class IconTile : public QWidget {
    Q_OBJECT
public:
    IconTile(QString symbol, QColor color, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {26, 26}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    QColor color_;
};
