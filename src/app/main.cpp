// The composition root: builds the Linux platform services, installs them, wires the shell together
// and drives the application delegate's lifecycle around Qt's event loop.
#include "indicators/CapsLockMonitor.h"
#include "indicators/HUDWindowController.h"
#include "input_sources/InputMethodManager.h"
#include "platform/Platform.h"
#include "platform/linux/QtMainQueue.h"
#include "platform/linux/gnome/GnomeShellCapsLockState.h"
#include "platform/linux/gnome/GnomeShellExtension.h"
#include "platform/linux/gnome/GnomeShellInputSources.h"
#include "platform/linux/gnome/GnomeShellWorkspace.h"
#include "platform/linux/input_methods/SwitchingInputSources.h"
#include "platform/FailureOutput.h"
#include "SingleInstance.h"
#include "platform/linux/x11/DesktopEntryIndex.h"
#include "platform/linux/x11/EwmhWorkspace.h"
#include "platform/linux/x11/JournalLogger.h"
#include "platform/linux/x11/LinuxApplication.h"
#include "platform/linux/x11/SysfsCapsLockState.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/XkbCapsLockState.h"
#include "platform/linux/x11/XkbInputSources.h"
#include "settings/AppInputMethodTracker.h"
#include "settings/SettingsManager.h"
#include "settings_window/SettingsPaneContext.h"
#include "shell/AppDelegate.h"
#include "shell/FirstRunSettings.h"
#include "shell/MainMenu.h"
#include "shell/MenuModel.h"
#include "shell/StatusBarController.h"
#include "windows/AboutWindowController.h"
#include "windows/HelpWindowController.h"
#include "windows/MainMenuActions.h"
#include "windows/SettingsWindowController.h"
#include "windows/Translations.h"
#include "windows/TrayIcon.h"
#include "windows/WindowControllersAdapter.h"
#include "QSettingsUserDefaults.h"
#include "XdgAutostartLoginItem.h"
#include "XdgFolders.h"

#include <QApplication>
#include <QDBusConnection>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <memory>

namespace {
const QString inputSourceCategory = QStringLiteral("InputSource");

// A framework's daemon answers a moment after it is chosen, and the first capture of the front
// application's input method should see that answer. Start-up only, and never longer than a second.
void waitForFirstAnswers(TextInputSources& sources) {
    if (sources.hasAnswered())
        return;
    QEventLoop loop;
    const auto quitWhenAnswered = [&] {
        if (sources.hasAnswered())
            loop.quit();
    };
    QObject::connect(&sources, &TextInputSources::sourcesRefreshed, &loop, quitWhenAnswered);
    QObject::connect(&sources, &TextInputSources::frameworkChanged, &loop, quitWhenAnswered);
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
}

// Without an X server (a Wayland session) there is no standard way to follow the active application
// or the keyboard's layout group; say so once and run with the rest.
void reportMissingX11() {
    const QByteArray display = qgetenv("DISPLAY");
    const QString reason = display.isEmpty()
                               ? QStringLiteral("DISPLAY is not set")
                               : QStringLiteral("cannot connect to the X display %1").arg(QString::fromLocal8Bit(display));
    printFailure(QStringLiteral("Tavrin: ") + reason +
                 QStringLiteral("; per-application input methods and layout switching are not available, "
                                "Caps Lock is read from the keyboard LEDs"));
}
// GNOME on Wayland: Tavrin's Shell extension gives the active application, the input sources and Caps
// Lock, which no program sees there otherwise. Chosen with TAVRIN_SESSION=gnome, or by the session.
struct GnomeShellServices {
    GnomeShellExtension extension;
    GnomeShellWorkspace workspace;
    GnomeShellInputSources inputSources;
    GnomeShellCapsLockState capsLockState;

    GnomeShellServices(Logger& logger, DesktopEntryIndex& desktopEntries)
        : extension(QDBusConnection::sessionBus(), logger),
          workspace(extension, desktopEntries, LinuxApplication::applicationId), inputSources(extension),
          capsLockState(extension) {}

    static std::unique_ptr<GnomeShellServices> startIfGnomeSession(Logger& logger, DesktopEntryIndex& desktopEntries) {
        const QByteArray chosen = qgetenv("TAVRIN_SESSION");
        const bool isGnomeWayland = chosen.isEmpty()
                                        ? qgetenv("XDG_CURRENT_DESKTOP").split(':').contains("GNOME") &&
                                              !qgetenv("WAYLAND_DISPLAY").isEmpty()
                                        : chosen == "gnome";
        if (!isGnomeWayland)
            return nullptr;
        printFailure(QStringLiteral("Session: GNOME, through Tavrin's Shell extension"));
        return std::make_unique<GnomeShellServices>(logger, desktopEntries);
    }
};
} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION));
    QApplication::setDesktopFileName(LinuxApplication::applicationId);
    // A tray program: closing its last window must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    installTranslations(application); // without one for the locale, texts show as written

    // Started again while running: the running Tavrin opens its settings and this one ends.
    SingleInstance singleInstance;
    if (singleInstance.handOffReopen())
        return 0;
    if (!singleInstance.listen()) {
        // Another start at the same moment took the lock first: it takes the reopen once it listens.
        if (singleInstance.handOffReopen(2000))
            return 0;
        printFailure(QStringLiteral("Failed to listen for reopen requests: ") + singleInstance.errorString());
    }

    QtMainQueue mainQueue(&application);
    XdgFolders folders;
    QSettingsUserDefaults userDefaults;
    XdgAutostartLoginItem loginItem(QCoreApplication::applicationFilePath());
    JournalLogger inputSourceLogger(LinuxApplication::applicationId, inputSourceCategory);

    X11Connection x11;
    if (!x11.isConnected())
        reportMissingX11();
    DesktopEntryIndex desktopEntries;
    const std::unique_ptr<GnomeShellServices> gnomeShell =
        GnomeShellServices::startIfGnomeSession(inputSourceLogger, desktopEntries);
    std::unique_ptr<XkbInputSources> keyboardLayouts;
    std::unique_ptr<TextInputSources> frameworks;
    std::unique_ptr<Workspace> ewmhWorkspace;
    std::unique_ptr<CapsLockState> x11CapsLockState;
    if (!gnomeShell) {
        keyboardLayouts = std::make_unique<XkbInputSources>(&x11);
        // fcitx5 or IBus when one of them runs, the keyboard layouts otherwise.
        frameworks = std::make_unique<SwitchingInputSources>(mainQueue, *keyboardLayouts, QDBusConnection::sessionBus());
        ewmhWorkspace = std::make_unique<EwmhWorkspace>(&x11, &desktopEntries, LinuxApplication::applicationId);
        if (x11.isConnected())
            x11CapsLockState = std::make_unique<XkbCapsLockState>(&x11);
        else
            x11CapsLockState = std::make_unique<SysfsCapsLockState>();
    }
    TextInputSources& textInputSources = gnomeShell ? gnomeShell->inputSources : *frameworks;
    Workspace& workspace = gnomeShell ? gnomeShell->workspace : *ewmhWorkspace;
    CapsLockState& capsLockState = gnomeShell ? gnomeShell->capsLockState : *x11CapsLockState;
    waitForFirstAnswers(textInputSources);
    LinuxApplication linuxApplication(&x11);

    Platform platform;
    platform.mainQueue = &mainQueue;
    platform.folders = &folders;
    platform.loginItem = &loginItem;
    platform.userDefaults = &userDefaults;
    platform.inputSourceLogger = &inputSourceLogger;
    platform.textInputSources = &textInputSources;
    platform.workspace = &workspace;
    platform.capsLockState = &capsLockState;
    platform.application = &linuxApplication;
    Platform::install(platform);

    HUDWindowController hud(userDefaults, mainQueue);
    StatusBarController statusBar({SettingsManager::shared(), InputMethodManager::shared(),
                                   CapsLockMonitor::shared(), linuxApplication, mainQueue, hud});

    // The windows come after the status bar: the settings window's panes reach back to it.
    SettingsWindowController settingsWindow(
        mainQueue, linuxApplication,
        SettingsPaneContext{SettingsManager::shared(), InputMethodManager::shared(), CapsLockMonitor::shared(),
                            userDefaults, mainQueue, [&statusBar](bool show) { statusBar.setShowDockIcon(show); },
                            ApplicationEntries::standardFolders()});
    HelpWindowController helpWindow(linuxApplication);
    AboutWindowController aboutWindow(linuxApplication);
    const std::unique_ptr<MenuModel> mainMenu =
        makeMainMenu(statusBar, &MainMenuActions::performStandardCommand);
    linuxApplication.setMainMenu(mainMenu.get());
    MainMenuActions mainMenuActions(*mainMenu);
    WindowControllersAdapter windows(settingsWindow, helpWindow, aboutWindow, mainMenuActions);
    statusBar.setWindowControllers(windows);
    TrayIcon trayIcon([&statusBar] {
        statusBar.menuWillOpen();
        return &statusBar.statusMenu();
    });

    AppDelegate delegate({SettingsManager::shared(), AppInputMethodTracker::shared(),
                          InputMethodManager::shared(), textInputSources, workspace, linuxApplication,
                          mainQueue, inputSourceLogger, statusBar});
    delegate.firstRunStep = [&] { presentInitialSettings(userDefaults, SettingsManager::shared(), statusBar); };

    QObject::connect(&singleInstance, &SingleInstance::reopenRequested, &delegate,
                     &AppDelegate::applicationShouldHandleReopen);
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &delegate,
                     &AppDelegate::applicationWillTerminate);
    QObject::connect(&application, &QGuiApplication::applicationStateChanged, &delegate,
                     [&delegate](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive)
                             delegate.applicationDidBecomeActive();
                     });

    trayIcon.show();
    delegate.applicationWillFinishLaunching();
    mainQueue.async([&delegate] { delegate.applicationDidFinishLaunching(); });
    return QApplication::exec();
}
