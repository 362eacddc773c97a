#include "platform/linux/x11/LinuxApplication.h"

#include "platform/linux/x11/X11Connection.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Written by the signal handler, read on the event loop: the only thing a handler may safely do.
int signalPipe[2] = {-1, -1};

void forwardSignal(int) {
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

// A window presented within this time after activateIgnoringOtherApps() is the one activated.
constexpr int activationWindowMilliseconds = 2000;

constexpr uint32_t netWmStateRemove = 0;
constexpr uint32_t netWmStateAdd = 1;
// _NET_ACTIVE_WINDOW source indication of a pager: the user asked for it, so the window manager
// does not treat it as focus stealing.
constexpr uint32_t activeWindowSourcePager = 2;
} // namespace

LinuxApplication::LinuxApplication(X11Connection* x11, QObject* parent) : QObject(parent), x11_(x11) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    installSignalHandlers();
}

LinuxApplication::~LinuxApplication() {
    if (!signalNotifier_)
        return;
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void LinuxApplication::setActivationPolicy(ActivationPolicy policy) {
    policy_ = policy;
    if (!canManageWindows())
        return;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!isTaskbarWindow(window) || !window->handle())
            continue;
        if (window->isVisible())
            requestTaskbarState(window);
        else
            writeTaskbarState(window);
    }
}

void LinuxApplication::activateIgnoringOtherApps() {
    isActivationPending_ = true;
    activationDeadline_ = QDeadlineTimer(activationWindowMilliseconds);
    // The caller usually shows its window right after this; if that window is already on screen
    // there will be no new exposure, so look again once the caller is done.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isActivationPending_ && lastShownWindow_ && lastShownWindow_->isExposed()) {
                isActivationPending_ = false;
                activate(lastShownWindow_);
            }
        },
        Qt::QueuedConnection);
}

void LinuxApplication::terminate() {
    // Not quit(): Qt 6 turns that into closing every window first and gives up when one refuses, as
    // Tavrin's windows do (closing only hides them).
    QCoreApplication::exit(0);
}

bool LinuxApplication::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Expose) || !watched->isWindowType())
        return false;
    auto* window = static_cast<QWindow*>(watched);
    if (!isTaskbarWindow(window) || !canManageWindows())
        return false;
    if (type == QEvent::Show) {
        // Shown but not yet mapped: the window manager reads the state when it takes the window.
        lastShownWindow_ = window;
        awaitingFirstExposure_.insert(window);
        writeTaskbarState(window);
    } else if (window->isExposed() && awaitingFirstExposure_.remove(window)) {
        // Mapped now; confirm the state in case the policy changed between show and map.
        requestTaskbarState(window);
        if (isActivationPending_ && !activationDeadline_.hasExpired()) {
            isActivationPending_ = false;
            activate(window);
        }
    }
    return false;
}

bool LinuxApplication::canManageWindows() const {
    return x11_ && x11_->isConnected() && QGuiApplication::platformName() == QStringLiteral("xcb");
}

// Tavrin's own windows the user switches between; the HUD, menus and tooltips are never listed anyway.
bool LinuxApplication::isTaskbarWindow(const QWindow* window) {
    return !window->parent() && (window->type() == Qt::Window || window->type() == Qt::Dialog);
}

void LinuxApplication::writeTaskbarState(QWindow* window) {
    xcb_connection_t* c = x11_->connection();
    const xcb_window_t id = xcb_window_t(window->winId());
    const xcb_atom_t state = x11_->atom("_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = x11_->atom("_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = x11_->atom("_NET_WM_STATE_SKIP_PAGER");
    QList<uint32_t> atoms = x11_->valuesProperty(id, state, XCB_ATOM_ATOM).value_or(QList<uint32_t>());
    atoms.removeAll(skipTaskbar);
    atoms.removeAll(skipPager);
    if (policy_ == ActivationPolicy::accessory)
        atoms << skipTaskbar << skipPager;
    // Checked, so the property is in place before Qt, on its own connection, maps the window.
    XcbReply<xcb_generic_error_t> ignored(
        xcb_request_check(c, xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM,
                                                         32, uint32_t(atoms.size()), atoms.constData())));
    x11_->flush();
}

void LinuxApplication::requestTaskbarState(QWindow* window) {
    const uint32_t action = policy_ == ActivationPolicy::accessory ? netWmStateAdd : netWmStateRemove;
    sendRootMessage(
        xcb_window_t(window->winId()), "_NET_WM_STATE",
        {action, x11_->atom("_NET_WM_STATE_SKIP_TASKBAR"), x11_->atom("_NET_WM_STATE_SKIP_PAGER"), 1, 0});
}

void LinuxApplication::activate(QWindow* window) {
    if (!canManageWindows())
        return;
    sendRootMessage(xcb_window_t(window->winId()), "_NET_ACTIVE_WINDOW",
                    {activeWindowSourcePager, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0});
}

void LinuxApplication::sendRootMessage(xcb_window_t window, const char* type,
                                       const std::array<uint32_t, 5>& data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = x11_->atom(type);
    std::copy(data.cbegin(), data.cend(), message.data.data32);
    xcb_send_event(x11_->connection(), false, x11_->rootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    x11_->flush();
}

void LinuxApplication::installSignalHandlers() {
    if (signalPipe[0] != -1 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    signalNotifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(signalNotifier_, &QSocketNotifier::activated, this, [this] {
        char buffer[16];
        while (::read(signalPipe[0], buffer, sizeof buffer) > 0) {
        }
        terminate();
    });
    struct sigaction action {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}
