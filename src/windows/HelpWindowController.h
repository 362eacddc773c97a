#pragma once

#include <QObject>
#include <memory>

class Application;
class PersistentWindow;
class QWidget;

// Owns the help window: made on first use, hidden instead of closed.
class HelpWindowController : public QObject {
    Q_OBJECT
public:
    explicit HelpWindowController(Application& application, QObject* parent = nullptr);
    ~HelpWindowController() override;

    QWidget* window() const; // null until the first ensureWindow
    QWidget* ensureWindow();
    // ensureWindow, then bring it to the front (restored when minimised).
    void openWindow();

private:
    Application& application_;
    std::unique_ptr<PersistentWindow> window_;
};
