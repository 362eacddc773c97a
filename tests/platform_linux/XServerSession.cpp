/*
 * Starts a private X server and runs programs on it as child processes. The constructor starts
 * Xvfb and learns its display number through a pipe; every later child gets that number as
 * DISPLAY. All children go through spawn(), which records them in start order, and the destructor
 * walks that list backwards. A child that has been waited for must leave the list, or a later
 * signal could hit an unrelated process that got the same id.
 */
#include "platform_linux/XServerSession.h"

#include "platform/linux/x11/X11Connection.h"

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {
constexpr int startTimeoutMilliseconds = 20000;

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    XcbReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, uint16_t(std::strlen(name)), name), nullptr));
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool rootPropertyContains(xcb_connection_t* c, xcb_window_t root, const char* property, xcb_atom_t type,
                          uint32_t value) {
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, false, root, internAtom(c, property), type, 0, 4096), nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is given in bytes and each value takes four: 12 bytes are 3 windows.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(values, values + count, value) != values + count;
}
} // namespace

XServerSession::XServerSession() {
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) {
        error_ = QStringLiteral("no pipe for Xvfb");
        return;
    }
    // -displayfd: the server picks a free display and writes its number once it accepts connections.
    const pid_t server =
        spawn({QStringLiteral("Xvfb"), QStringLiteral("-displayfd"), QString::number(ready[1]),
               QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1920x1080x24"),
               QStringLiteral("-noreset"), QStringLiteral("-nolisten"), QStringLiteral("tcp")},
              ready[1]);
    ::close(ready[1]);
    // Reading ends at the newline or at end of file. This process has closed its own write end, so
    // if Xvfb exits early the read returns 0 instead of blocking. "99\n" gives the display ":99".
    QByteArray number;
    char c = 0;
    while (server > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n')
        number.append(c);
    ::close(ready[0]);
    if (number.isEmpty()) {
        error_ = QStringLiteral("Xvfb did not start");
        return;
    }
    display_ = ':' + number;
}

XServerSession::~XServerSession() {
    // The server last, after its clients.
    for (auto it = children_.crbegin(); it != children_.crend(); ++it) {
        ::kill(*it, SIGTERM);
        ::waitpid(*it, nullptr, 0);
    }
}

// openbox announces itself before it is done starting; it is ready once it manages a window.
bool XServerSession::startWindowManager() {
    if (start({QStringLiteral("openbox"), QStringLiteral("--sm-disable")}) <= 0)
        return false;
    xcb_connection_t* c = xcb_connect(display_.constData(), nullptr);
    bool isManaging = false;
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        // A small window mapped only to see whether the window manager adds it to its client list.
        const xcb_window_t probe = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(c, probe);
        xcb_flush(c);
        // One deadline covers both waits, for the probe to appear and for it to go away.
        QDeadlineTimer deadline(startTimeoutMilliseconds);
        while (!(isManaging = rootPropertyContains(c, root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW, probe)) &&
               !deadline.hasExpired())
            QThread::msleep(20);
        xcb_destroy_window(c, probe);
        xcb_flush(c);
        // Gone from the client list again, so no test sees it.
        while (isManaging && rootPropertyContains(c, root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW, probe) &&
               !deadline.hasExpired())
            QThread::msleep(20);
    }
    xcb_disconnect(c);
    return isManaging;
}

int XServerSession::run(const QStringList& command) {
    const pid_t child = spawn(command);
    if (child <= 0)
        return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    children_.removeOne(child);
    // A child whose program could not be executed exits with 127; -1 stands for a failed fork or a
    // death by signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t XServerSession::start(const QStringList& command) {
    return spawn(command);
}

void XServerSession::stop(pid_t child) {
    // A process that is not in the list, such as one already stopped, is left alone.
    if (!children_.removeOne(child))
        return;
    ::kill(child, SIGTERM);
    ::waitpid(child, nullptr, 0);
}

pid_t XServerSession::spawn(const QStringList& command, int keepOpenFd) {
    QList<QByteArray> arguments;
    for (const QString& argument : command)
        arguments.append(argument.toLocal8Bit());
    // The pointers refer into the byte arrays, which must stay alive and unchanged until the exec.
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Built before fork: the child of a threaded program may only call async-signal-safe functions.
    QList<QByteArray> variables;
    // An inherited DISPLAY is dropped, so no child can end up on the desktop of whoever runs the
    // tests.
    for (char** variable = environ; *variable; ++variable)
        if (!QByteArray(*variable).startsWith("DISPLAY="))
            variables.append(*variable);
    if (!display_.isEmpty())
        variables.append("DISPLAY=" + display_);
    std::vector<char*> envp;
    for (QByteArray& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The pipe is close-on-exec. Clearing the flag here, in the child, lets this one program
        // keep its end while other children never inherit it.
        if (keepOpenFd >= 0)
            ::fcntl(keepOpenFd, F_SETFD, 0);
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    // Appended in start order, which puts the server first and so makes it the last to be stopped.
    if (child > 0)
        children_.append(child);
    return child;
}
