#pragma once

#include <QObject>
#include <memory>

class Application;
class PersistentWindow;
class QWidget;

// Owns one of Tavrin's windows: made on first use and centred on its screen, hidden instead of closed,
// brought to the front on request. Each window's controller says only how to make it.
class WindowController : public QObject {
    Q_OBJECT
public:
    ~WindowController() override;

    QWidget* window() const; // null until the first ensureWindow
    QWidget* ensureWindow();
    // ensureWindow, then bring it to the front (restored when minimised).
    virtual void openWindow();

protected:
    // The title bar's buttons: close only, unless a window adds some.
    static constexpr Qt::WindowFlags titleBarFlags =
        Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;

    explicit WindowController(Application& application, QObject* parent = nullptr);

    // The window with its content, title and size; called by the first ensureWindow.
    virtual std::unique_ptr<PersistentWindow> makeWindow() = 0;
    // Brings the window to the front and gives it the focus, also while another application is
    // active; does nothing before the window is made.
    void presentWindow();

private:
    Application& application_;
    std::unique_ptr<PersistentWindow> window_;
};
