// Shows HUDs through the real HUDWindowController on commands read from standard input, one per line,
// and reports each HUD once it is painted and the display server has it:
//
//   ime <name>          the input-method HUD          set <key> <value>  writes a preference
//   caps on|off         the Caps Lock HUD             hide               hides the HUD at once
//   bench <n>           n timed shows of each kind    quit
//
// After a show it prints "shown <window id> <x> <y> <width> <height> <milliseconds>"; after a bench
// "bench <case> median <ms> p90 <ms> n <count>" for shows onto a hidden and onto a visible window.
// Preferences are the user's (the XDG config file), so a test can set them before starting the probe.
//
// `hud_probe --overlay` shows the HUD on the Wayland compositor's layer-shell overlay instead, as Tavrin
// does in KDE Plasma and on wlroots compositors; a show counts as done once the compositor has drawn
// the frame (its frame callback), so the times include one compositor frame. It prints
// "shown overlay 0 0 <width> <height> <milliseconds>".

#include "indicators/HUDView.h"
#include "indicators/HUDWindowController.h"
#include "platform/linux/QtMainQueue.h"
#include "platform/linux/wayland/LayerShellOverlay.h"
#include "platform/linux/wayland/WaylandConnection.h"
#include "platform/linux/x11/X11CompositingManager.h"
#include "platform/linux/xdg/QSettingsUserDefaults.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {
// Waits for the display server to have handled everything sent so far (the map and the image).
void syncWithServer() {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != u"xcb" || !x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Counts the paints of the HUD window.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        watched->event(event); // paint now, then count it
        ++paints;
        return true;
    }
};

class Probe {
public:
    explicit Probe(LayerShellOverlay* overlay)
        : queue_(qApp), controller_(defaults_, queue_, compositingManager_), overlay_(overlay) {
        controller_.setOverlay(overlay_);
        if (overlay_)
            QObject::connect(overlay_, &LayerShellOverlay::frameShown, [this] { ++framesShown_; });
    }

    void run(const QString& line) {
        const QString command = line.section(u' ', 0, 0);
        const QString argument = line.section(u' ', 1);
        if (command == u"ime")
            report(timedShow(HUDKind::inputMethod(argument)));
        else if (command == u"caps")
            report(timedShow(HUDKind::capsLock(argument == u"on")));
        else if (command == u"set")
            set(argument.section(u' ', 0, 0), argument.section(u' ', 1));
        else if (command == u"hide")
            hide();
        else if (command == u"bench")
            bench(argument.toInt());
        else if (command == u"quit")
            QCoreApplication::quit();
        else if (!command.isEmpty())
            print("error unknown command: " + line);
    }

private:
    double timedShow(const HUDKind& kind) {
        QElapsedTimer clock;
        clock.start();
        if (overlay_) {
            const int framesBefore = framesShown_;
            controller_.show(kind);
            while (framesShown_ == framesBefore)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            return double(clock.nsecsElapsed()) / 1e6;
        }
        const int paintsBefore = counter_.paints;
        controller_.show(kind);
        HUDView* window = controller_.window();
        if (!filterInstalled_) {
            window->installEventFilter(&counter_);
            filterInstalled_ = true;
        }
        while (counter_.paints == paintsBefore)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        syncWithServer();
        return double(clock.nsecsElapsed()) / 1e6;
    }

    void report(double milliseconds) {
        if (overlay_) {
            print(QStringLiteral("shown overlay 0 0 0 0 %1").arg(milliseconds, 0, 'f', 3));
            return;
        }
        const HUDView* window = controller_.window();
        print(QStringLiteral("shown %1 %2 %3 %4 %5 %6")
                  .arg(window->winId())
                  .arg(window->x())
                  .arg(window->y())
                  .arg(window->width())
                  .arg(window->height())
                  .arg(milliseconds, 0, 'f', 3));
    }

    void hide() {
        if (overlay_)
            overlay_->hide();
        if (controller_.window())
            controller_.window()->hide();
        QCoreApplication::processEvents();
        syncWithServer();
    }

    void set(const QString& key, const QString& value) {
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        if (isNumber)
            defaults_.setDouble(key, number);
        else
            defaults_.setString(key, value);
        print("set " + key);
    }

    void bench(int count) {
        const QList<HUDKind> kinds{HUDKind::capsLock(true), HUDKind::inputMethod(QStringLiteral("简体拼音")),
                                   HUDKind::capsLock(false), HUDKind::inputMethod("ABC")};
        std::vector<double> ontoHidden, ontoVisible;
        for (int i = 0; i < count; ++i) {
            hide();
            ontoHidden.push_back(timedShow(kinds[i % kinds.size()]));
            ontoVisible.push_back(timedShow(kinds[(i + 1) % kinds.size()]));
        }
        summarize("hidden", ontoHidden);
        summarize("visible", ontoVisible);
    }

    void summarize(const char* name, std::vector<double> samples) {
        if (samples.empty())
            return;
        std::sort(samples.begin(), samples.end());
        print(QStringLiteral("bench %1 median %2 p90 %3 n %4")
                  .arg(QLatin1String(name))
                  .arg(samples[samples.size() / 2], 0, 'f', 3)
                  .arg(samples[samples.size() * 9 / 10], 0, 'f', 3)
                  .arg(samples.size()));
    }

    static void print(const QString& line) { std::cout << line.toStdString() << std::endl; }

    QSettingsUserDefaults defaults_;
    QtMainQueue queue_;
    X11CompositingManager compositingManager_;
    HUDWindowController controller_;
    PaintCounter counter_;
    bool filterInstalled_ = false;
    LayerShellOverlay* overlay_;
    int framesShown_ = 0;
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    std::unique_ptr<WaylandConnection> wayland;
    std::unique_ptr<LayerShellOverlay> overlay;
    if (app.arguments().contains(QStringLiteral("--overlay"))) {
        wayland = std::make_unique<WaylandConnection>();
        overlay = LayerShellOverlay::create(*wayland);
        if (!overlay) {
            std::cerr << "hud_probe: the Wayland compositor offers no layer-shell overlay" << std::endl;
            return 1;
        }
    }
    Probe probe(overlay.get());
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char chunk[4096];
        const ssize_t size = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (size <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(chunk, size);
        // A show waits in a nested event loop; no further input is read until it is done.
        input.setEnabled(false);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            probe.run(line);
        }
        input.setEnabled(true);
    });
    return app.exec();
}
