#pragma once

#include <QWidget>

// The "about" section: the product, its version line, what it does and its four main features.
class KeyboardAboutPane : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardAboutPane(QWidget* parent = nullptr);
};
