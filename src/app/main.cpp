// The composition root: builds the Linux platform services, installs them, wires the shell together
// and drives the application delegate's lifecycle around Qt's event loop.
#include "TavrinConfig.h"
#include "app/CommandLine.h"
#include "indicators/CapsLockMonitor.h"
#include "indicators/HUDWindowController.h"
#include "input_sources/InputMethodManager.h"
#include "platform/BackgroundWriter.h"
#include "platform/CapsLockState.h"
#include "platform/CategoryLogger.h"
#include "platform/FailureOutput.h"
#include "platform/LogCategories.h"
#include "platform/TextInputSources.h"
#include "platform/Workspace.h"
#include "platform/linux/DesktopKind.h"
#include "platform/linux/DesktopServices.h"
#include "platform/linux/QtMainQueue.h"
#include "platform/linux/journal/JournalMessageHandler.h"
#include "platform/linux/reopen/SingleInstance.h"
#include "platform/linux/session/SessionBackends.h"
#include "platform/linux/session/SessionServices.h"
#include "platform/linux/x11/LinuxApplication.h"
#include "platform/linux/x11/X11CompositingManager.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/X11ServerLoss.h"
#include "platform/linux/xdg/DesktopEntryIndex.h"
#include "platform/linux/xdg/QSettingsUserDefaults.h"
#include "platform/linux/xdg/XdgAutostartLoginItem.h"
#include "platform/linux/xdg/XdgFolders.h"
#include "platform/linux/xdg/XdgInstalledApplicationCatalog.h"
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

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {
const QString appId = QStringLiteral(TAVRIN_APP_ID);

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
    const QString reason =
        display.isEmpty()
            ? QStringLiteral("DISPLAY is not set")
            : QStringLiteral("cannot connect to the X display %1").arg(QString::fromLocal8Bit(display));
    printFailure(QStringLiteral("Tavrin: ") + reason +
                 QStringLiteral("; per-application input methods and layout switching are not available, "
                                "Caps Lock is read from the keyboard LEDs"));
}

void printTo(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

// The command lines answered without starting Tavrin: they need no display, only a core application
// (for the program's name in the help, its language, and the socket to a running Tavrin).
int answerWithoutRunning(const QStringList& arguments, int argc, char** argv) {
    QCoreApplication application(argc, argv);
    installTranslations(application);
    // Parsed again now that the texts have the user's language.
    const CommandLine commandLine(arguments);
    switch (commandLine.action()) {
    case CommandLine::Action::printHelp:
        printTo(stdout, commandLine.helpText());
        return 0;
    case CommandLine::Action::printVersion:
        printLine(CommandLine::versionLine());
        return 0;
    case CommandLine::Action::quit:
        if (SingleInstance().handOff(SingleInstance::Request::quit))
            return 0;
        printFailure(QStringLiteral("Tavrin: no running Tavrin to quit"));
        return 1;
    default:
        printTo(stderr, QStringLiteral("tavrin: ") + commandLine.error() + QStringLiteral("\n\n") +
                            commandLine.helpText());
        return 2;
    }
}

QStringList answeringCompositorServices(const QDBusConnection& bus) {
    QStringList answering;
    if (!bus.isConnected())
        return answering;
    for (const QString& service : SessionBackends::compositorServices())
        if (bus.interface()->isServiceRegistered(service))
            answering.append(service);
    return answering;
}
} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    const CommandLine commandLine(arguments);
    if (commandLine.action() != CommandLine::Action::run &&
        commandLine.action() != CommandLine::Action::openSettings)
        return answerWithoutRunning(arguments, argc, argv);

    // Qt's warnings and Tavrin's categories alike go to the journal from here on, Qt's start included.
    JournalMessageHandler journal(appId);
    journal.install();
    enableTavrinDebugLogging();

    // A launcher's token for this start's window; read before Qt, which may use it up.
    const QString activationToken = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    const SessionBackends::Environment environment = SessionBackends::Environment::current();
    const SessionBackends::QtPlatform qtPlatform = SessionBackends::qtPlatform(
        environment, [](const DesktopKind& desktop) { return desktop.offersOverlay(); },
        [](const QString& display) { return X11Connection::serverAccepts(display.toLocal8Bit()); });
    // Only while Qt picks its platform: the programs Tavrin opens choose their own.
    if (qtPlatform.platform)
        qputenv("QT_QPA_PLATFORM", *qtPlatform.platform);
    // On Xwayland, Qt 6.11's xcb plugin crashes on an input device change that XInput2 reports (seen
    // when KWin 6.7 adds a virtual input device); Tavrin's windows need only the core pointer and keys.
    const bool withoutXInput2 = qtPlatform.platform && qtPlatform.platform->contains("xcb") &&
                                !qEnvironmentVariableIsSet("QT_XCB_NO_XI2");
    if (withoutXInput2)
        qputenv("QT_XCB_NO_XI2", "1");
    QApplication application(argc, argv);
    if (qtPlatform.platform)
        qunsetenv("QT_QPA_PLATFORM");
    if (withoutXInput2)
        qunsetenv("QT_XCB_NO_XI2");
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION));
    QApplication::setDesktopFileName(appId);
    // A tray program: closing its last window must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    installTranslations(application); // without one for the locale, texts show as written

    // Started again while running: the running Tavrin opens its settings and this one ends.
    SingleInstance singleInstance;
    if (singleInstance.handOff(SingleInstance::Request::reopen, 0, activationToken))
        return 0;
    if (!singleInstance.listen()) {
        // Another start at the same moment took the lock first: it takes the reopen once it listens.
        if (singleInstance.handOff(SingleInstance::Request::reopen, 2000, activationToken))
            return 0;
        printFailure(QStringLiteral("Failed to listen for reopen requests: ") + singleInstance.errorString());
    }
    singleInstance.holdRequests(); // until the windows and the delegate exist

    QtMainQueue mainQueue(&application);
    XdgFolders folders;
    QSettingsUserDefaults userDefaults;
    XdgAutostartLoginItem loginItem(QCoreApplication::applicationFilePath());
    CategoryLogger inputSourceLogger(tavrinPolicy());

    SessionBackends session =
        SessionBackends::choose(environment, answeringCompositorServices(QDBusConnection::sessionBus()));
    if (session.rejectedOverride)
        printFailure(
            QStringLiteral("Tavrin: TAVRIN_SESSION=%1 is none of %2; choosing from the session instead")
                .arg(*session.rejectedOverride,
                     SessionBackends::sessionOverrides().join(QStringLiteral(", "))));

    // Xwayland's in a Wayland session: Tavrin's own windows live there.
    X11Connection x11;
    if (!session.isWayland() && !x11.isConnected())
        reportMissingX11();
    DesktopEntryIndex desktopEntries;
    const std::unique_ptr<DesktopServices> sessionServices =
        SessionServices::make(session, x11, mainQueue, desktopEntries, appId);
    // Said once the backends are there, so it names the ones really serving.
    printLine(session.announcement());
    if (qtPlatform.xwaylandRefused)
        printFailure(
            QStringLiteral("Tavrin: Xwayland (DISPLAY=%1) refused the connection, so its windows run "
                           "on Wayland, where the HUD may not stay on top of other windows")
                .arg(environment.display));
    else if (qtPlatform.hudMayNotStayOnTop)
        printFailure(
            QStringLiteral("Tavrin: no Xwayland (DISPLAY is not set), so its windows run on Wayland, "
                           "where the HUD may not stay on top of other windows"));
    TextInputSources& textInputSources = sessionServices->inputSources();
    waitForFirstAnswers(textInputSources);
    Workspace& workspace = sessionServices->workspace();
    LinuxApplication linuxApplication(&x11);

    SettingsManager settingsManager(folders, loginItem);
    // Before the tracker, so it outlives it and finishes the last save at exit.
    BackgroundWriter trackerWriter;
    AppInputMethodTracker tracker(folders, &trackerWriter);
    InputMethodManager inputMethodManager(textInputSources, mainQueue);
    CapsLockMonitor capsLockMonitor(sessionServices->capsLockState(), mainQueue);

    X11CompositingManager compositingManager;
    HUDWindowController hud(userDefaults, mainQueue, compositingManager);
    if (sessionServices->activeScreen())
        hud.setScreenChooser(sessionServices->activeScreen());
    hud.setOverlay(sessionServices->screenOverlay());
    StatusBarController statusBar(
        {settingsManager, inputMethodManager, capsLockMonitor, linuxApplication, mainQueue, hud});

    // The windows come after the status bar: the settings window's panes reach back to it.
    XdgInstalledApplicationCatalog installedApplications;
    SettingsWindowController settingsWindow(
        mainQueue, linuxApplication,
        SettingsPaneContext{settingsManager, inputMethodManager, capsLockMonitor, userDefaults, mainQueue,
                            [&statusBar](bool show) { statusBar.setShowDockIcon(show); },
                            installedApplications, &ApplicationChooserDialog::choose, session.name(),
                            sessionServices->shellExtension(), session.desktop().limitation});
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

    AppDelegate delegate({settingsManager, tracker, inputMethodManager, textInputSources, workspace,
                          linuxApplication, mainQueue, inputSourceLogger, statusBar});
    delegate.firstRunStep = [&] {
        presentInitialSettings(userDefaults, settingsManager, statusBar, sessionServices->shellExtension());
    };

    QObject::connect(&singleInstance, &SingleInstance::reopenRequested, &delegate,
                     [&delegate](const QString& token) {
                         // Qt's Wayland windows take the token from there when they ask to be
                         // activated (and remove it): the compositor raises them only with one.
                         if (!token.isEmpty() && QGuiApplication::platformName() == u"wayland")
                             qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
                         delegate.applicationShouldHandleReopen();
                     });
    // As SIGTERM: the delegate saves on the way out.
    QObject::connect(&singleInstance, &SingleInstance::quitRequested, &linuxApplication,
                     &LinuxApplication::terminate);
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &delegate,
                     &AppDelegate::applicationWillTerminate);
    QObject::connect(&application, &QGuiApplication::applicationStateChanged, &delegate,
                     [&delegate](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive)
                             delegate.applicationDidBecomeActive();
                     });

    // The X server going away ends Tavrin (Qt's xcb plugin sees to that): the tracker is saved first.
    X11ServerLoss serverLoss(x11, [&] {
        delegate.applicationWillTerminate();
        trackerWriter.flush();
    });

    trayIcon.show();
    delegate.applicationWillFinishLaunching();
    mainQueue.async([&delegate] { delegate.applicationDidFinishLaunching(); });
    if (commandLine.action() == CommandLine::Action::openSettings)
        mainQueue.async([&delegate] { delegate.applicationShouldHandleReopen(); });
    mainQueue.async([&singleInstance] { singleInstance.deliverHeldRequests(); });
    return QApplication::exec();
}
