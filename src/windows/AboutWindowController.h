#pragma once

#include <QObject>
#include <memory>

class Application;
class PersistentWindow;
class QWidget;

// Owns the about window: made on first use, fixed in size, hidden instead of closed.
class AboutWindowController : public QObject {
    Q_OBJECT
public:
    explicit AboutWindowController(Application& application, QObject* parent = nullptr);
    ~AboutWindowController() override;

    QWidget* window() const; // null until the first ensureWindow
    QWidget* ensureWindow();
    // ensureWindow, then bring it to the front.
    void openWindow();

private:
    Application& application_;
    std::unique_ptr<PersistentWindow> window_;
};
