// Opens one of Tavrin's windows, or its tray icon, with fake services, for screenshots and manual
// checks on a real or virtual desktop:
//   tavrin_view_preview settings [section] | help | about | tray
#include "platform/Localized.h"
#include "platform/linux/xdg/XdgInstalledApplicationCatalog.h"
#include "settings_window/SettingsWindowView.h"
#include "shell/MenuModel.h"
#include "windows/AboutWindowController.h"
#include "windows/HelpWindowController.h"
#include "windows/Logo.h"
#include "windows/SettingsWindowController.h"
#include "windows/Translations.h"
#include "windows/TrayIcon.h"

#include "fakes/FakeApplication.h"
#include "fakes/FakeMainQueue.h"
#include "views/PaneTestServices.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

// Builds each window controller, the menu and the tray icon over fake services, then lets the
// first command-line word choose which one to show. The chosen branch only opens its view; nothing
// responds until the event loop at the end runs. The menu and timer callbacks hold references to
// locals of this function, which stay valid because the loop returns before those locals are
// destroyed. An unknown word prints the usage and returns 2 without entering the loop.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(Logo::icon());
    installTranslations(app);
    // Qt removes the options it handles itself, such as -platform, so the view name stays at index
    // 1 when they are given.
    const QStringList arguments = QApplication::arguments();
    const QString what = arguments.value(1, QStringLiteral("settings"));

    FakeMainQueue queue;
    FakeApplication application;
    // Two input methods, ABC in use, and the installed applications for the app chooser.
    PaneTestServices services(
        {FakeTextInputSources::layout(QStringLiteral("ABC"), QStringLiteral("xkb:us")),
         FakeTextInputSources::inputMode(QStringLiteral("拼音"), QStringLiteral("pinyin"))},
        0);
    // Set before context() is called, so the context is made from services that already hold this
    // catalog.
    services.installedApplications = XdgInstalledApplicationCatalog();
    SettingsPaneContext panes = services.context();
    panes.chooseApplication = &ApplicationChooserDialog::choose;
    SettingsWindowController settings(queue, application, panes);
    HelpWindowController help(application);
    AboutWindowController about(application);
    MenuModel menu;
    // The icon gets the menu through a callback, so the menu can still be empty here; the tray
    // branch fills it before show().
    TrayIcon tray([&menu] { return &menu; });
    QTextStream out(stdout);

    if (what == QLatin1String("settings")) {
        settings.openWindow();
        // Index 0 is the program and 1 the view, so a section makes the size 3. The view is looked
        // up inside the window, hence after openWindow().
        if (arguments.size() > 2)
            settings.window()->findChild<SettingsWindowView*>()->setSelection(arguments[2]);
    } else if (what == QLatin1String("help")) {
        help.openWindow();
    } else if (what == QLatin1String("about")) {
        about.openWindow();
    } else if (what == QLatin1String("tray")) {
        MenuModel::Item status;
        // The text is looked up with its placeholder still in it, since the key must be constant;
        // "ABC" goes in afterwards.
        status.title = localized("输入法: %@").replace(QStringLiteral("%@"), QStringLiteral("ABC"));
        status.isEnabled = false;
        menu.addItem(status);
        menu.addItem(MenuModel::Item::separator());
        MenuModel::Item open;
        open.title = localized("设置");
        open.shortcut = QStringLiteral("Ctrl+,");
        open.action = [&settings] { settings.openWindow(); };
        menu.addItem(open);
        MenuModel::Item quit;
        quit.title = localized("退出");
        quit.shortcut = QStringLiteral("Ctrl+Q");
        quit.action = [] { QApplication::quit(); };
        menu.addItem(quit);
        tray.show();
        // Report the tray's availability as it changes, to watch a tray host that starts late.
        auto* poll = new QTimer(&app);
        // Starting at -1, which is neither 0 nor 1, makes the first tick print. After that only a
        // change does: readings 0, 0, 1 give two lines. The closure keeps the last reading between
        // ticks, so it must be mutable.
        QObject::connect(poll, &QTimer::timeout, &app, [&out, &tray, last = -1]() mutable {
            const int available = QSystemTrayIcon::isSystemTrayAvailable() ? 1 : 0;
            if (available == last)
                return;
            last = available;
            out << "tray available=" << available << " visible=" << tray.trayIcon().isVisible()
                << " geometry=" << tray.trayIcon().geometry().x() << ',' << tray.trayIcon().geometry().y()
                << ' ' << tray.trayIcon().geometry().width() << 'x' << tray.trayIcon().geometry().height()
                << Qt::endl;
        });
        poll->start(200);
    } else {
        out << "usage: tavrin_view_preview settings [section] | help | about | tray" << Qt::endl;
        return 2;
    }
    return QApplication::exec();
}
