// A native Wayland window of a made-up application for the Wayland desktop tests:
// `tavrin_wayland_window <desktop-file-name>` opens one plain window whose application KWin sees as
// that desktop-file name, and runs until it is stopped. Every press of a mouse button on it prints
// "pressed <x> <y>" (window coordinates) on standard output, for the tests of what lets clicks through,
// and each scale it is drawn at prints "scale <device-pixel ratio>", for the tests that need a scale.
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <cstdio>

namespace {
class PlainWindow : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(QRect(QPoint(), size()), QColor(0x33, 0x66, 0x99));
        if (devicePixelRatio() != toldScale_) {
            toldScale_ = devicePixelRatio();
            std::printf("scale %g\n", toldScale_);
            std::fflush(stdout);
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        std::printf("pressed %d %d\n", qRound(event->position().x()), qRound(event->position().y()));
        std::fflush(stdout);
    }

private:
    qreal toldScale_ = 0;
};
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "wayland");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        qWarning("usage: tavrin_wayland_window <desktop-file-name>");
        return 2;
    }
    const QString name = QString::fromLocal8Bit(argv[1]);
    QGuiApplication::setDesktopFileName(name);
    PlainWindow window;
    window.setTitle(name);
    window.resize(640, 400);
    window.show();
    return QGuiApplication::exec();
}
