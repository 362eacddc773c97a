#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <functional>

class MenuModel;

// Tavrin's icon in the system tray. Its menu is rebuilt from the model each time it is about to
// open, so it always shows the state of that moment.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    // `menuModel` is asked for the model at every opening; it may return null for an empty menu.
    explicit TrayIcon(std::function<MenuModel*()> menuModel, QObject* parent = nullptr);

    void show();
    QMenu& menu() { return menu_; }
    const QSystemTrayIcon& trayIcon() const { return trayIcon_; }

private:
    void rebuildMenu();

    std::function<MenuModel*()> menuModel_;
    QMenu menu_;
    QSystemTrayIcon trayIcon_;
};
