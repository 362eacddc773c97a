/*
 * Turns the extension's signals into the activations and launches that the base class tells. Each
 * window is first resolved to an application key by applicationOf(); a focus then goes to
 * makeFrontmost(), a launch through expectLaunch() to emitLaunch(). Losing the extension clears
 * the frontmost application and forgets the launches.
 */
#include "platform/linux/gnome/GnomeShellWorkspace.h"

#include "platform/linux/xdg/DesktopEntryIndex.h"

#include <QTimer>
#include <unistd.h>

GnomeShellWorkspace::GnomeShellWorkspace(GnomeShellExtension& shell, DesktopEntryIndex& desktopEntries,
                                         QString ownApplicationId, QObject* parent)
    : WindowTrackingWorkspace(parent), shell_(shell), desktopEntries_(desktopEntries),
      ownApplicationId_(std::move(ownApplicationId)) {
    connect(&shell_, &GnomeShellExtension::focusChanged, this, &GnomeShellWorkspace::followFocus);
    connect(&shell_, &GnomeShellExtension::applicationLaunched, this, &GnomeShellWorkspace::holdLaunch);
    // The extension's first reading ends with a refresh of the sources, after the focus it read.
    hasAnswered_ = shell_.hasAnswered();
    connect(&shell_, &GnomeShellExtension::inputSourcesRefreshed, this, [this] {
        if (!hasAnswered_ && shell_.hasAnswered()) {
            hasAnswered_ = true;
            Q_EMIT answered();
        }
    });
    connect(&shell_, &GnomeShellExtension::availabilityChanged, this, [this] {
        if (!shell_.isAvailable()) {
            setFrontmostQuietly(std::nullopt);
            forgetLaunches();
        }
    });
    // A focus read before these connections were made would otherwise go untold until the next
    // focus change.
    followFocus();
}

void GnomeShellWorkspace::followFocus() {
    if (const std::optional<GnomeShellExtension::Window> focus = shell_.focus())
        makeFrontmost(applicationOf(*focus));
}

void GnomeShellWorkspace::holdLaunch(const GnomeShellExtension::Window& window) {
    const WindowApplication application = applicationOf(window);
    expectLaunch(application);
    // An application already in front has its launch told at once; another one waits
    // launchGraceSeconds. The timer has the workspace as its context, so it cannot fire after the
    // workspace is gone.
    if (frontmost() && frontmost()->key == application.key)
        emitLaunch(application.key);
    else
        QTimer::singleShot(int(launchGraceSeconds * 1000), this,
                           [this, key = application.key] { emitLaunch(key); });
}

GnomeShellWorkspace::WindowApplication
GnomeShellWorkspace::applicationOf(const GnomeShellExtension::Window& window) {
    // The pid is tested first, so whatever id or class the Shell gives Tavrin's own windows is not
    // used.
    if (window.pid == uint(::getpid()))
        return {ownApplicationId_, ownApplicationId_};
    if (!window.applicationId.isEmpty())
        return {window.applicationId, window.applicationId};
    const std::optional<QString> id = desktopEntries_.applicationId(
        std::nullopt, window.windowClass.isEmpty() ? std::nullopt : std::optional(window.windowClass));
    if (id)
        return {*id, id};
    // Nothing names the application: the windows of process 4242 share the key "pid:4242" and have
    // no id.
    return {QStringLiteral("pid:%1").arg(window.pid), std::nullopt};
}
