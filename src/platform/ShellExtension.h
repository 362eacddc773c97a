#pragma once

#include <QObject>
#include <QString>

// Tavrin's own extension of a desktop shell that Tavrin can follow only through one (GNOME Shell):
// whether it runs, and if not, what keeps it from running.
class ShellExtension : public QObject {
    Q_OBJECT
public:
    enum class State {
        unknown,      // the shell has not answered yet, or is not running
        active,       // the extension answers
        disabled,     // the shell has it installed but does not run it
        notInstalled, // the shell does not know it; one installed after login is seen after the next
        outOfDate,    // the shell refuses it: it does not list this shell's version
        failed,       // the shell tried to run it and it failed; `failure()` has the shell's words
    };
    Q_ENUM(State)

    using QObject::QObject;
    virtual State state() const = 0;
    // What the shell's own tools call the extension ("tavrin@tavrin.app").
    virtual QString uuid() const = 0;
    // The shell's own account of why the extension failed, in `failed`; else empty.
    virtual QString failure() const { return {}; }

Q_SIGNALS:
    void stateChanged();
};
