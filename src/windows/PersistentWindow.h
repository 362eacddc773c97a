#pragma once

#include <QWidget>

// A top-level window that hides instead of closing, so it keeps its state for the next opening.
class PersistentWindow : public QWidget {
    Q_OBJECT
public:
    PersistentWindow(QWidget* content, Qt::WindowFlags flags);
    void centerOnScreen();

Q_SIGNALS:
    // The user asked to close the window; it is already hidden.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
};
