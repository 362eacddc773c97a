#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// What Tavrin is asked to do on its command line. Parsed from the raw arguments before any Qt
// application exists, so that --help and --version need no display; the options Qt's GUI application
// takes for itself (-platform, -session, …) are accepted and left to it.
class CommandLine {
public:
    enum class Action { run, openSettings, quit, printHelp, printVersion, refuse };

    explicit CommandLine(const QStringList& arguments);

    Action action() const { return action_; }
    // Why the arguments were refused.
    QString error() const { return error_; }
    // The usage and the options; names the program as the running application does.
    QString helpText() const { return parser_.helpText(); }

    static QString versionLine();

private:
    QCommandLineParser parser_;
    Action action_ = Action::run;
    QString error_;
};
