/*
 * Wraps a content widget in a window that answers a close request by hiding and emitting a signal,
 * so the widgets live on until the next show.
 */
#include "windows/PersistentWindow.h"

#include "windows/Logo.h"

#include <QCloseEvent>
#include <QScreen>
#include <QVBoxLayout>

PersistentWindow::PersistentWindow(QWidget* content, Qt::WindowFlags flags) : QWidget(nullptr, flags) {
    setWindowIcon(Logo::icon());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content);
}

void PersistentWindow::closeEvent(QCloseEvent* event) {
    // As the event is ignored, close() returns false even though the window disappears.
    event->ignore();
    hide();
    Q_EMIT closeRequested();
}

void PersistentWindow::centerOnScreen() {
    if (const QScreen* screen = this->screen()) {
        // Centres the frame, title bar included, in the area that panels and taskbars leave free.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
