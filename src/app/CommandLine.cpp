/*
 * Turns the raw argument list into a single action, plus an error text when the arguments are
 * refused. The constructor declares every option, parses, then tests the outcome in a fixed order
 * in which the first match decides; if nothing matches, the action stays run. Texts are looked up
 * during construction, so main builds a second object once translations are installed and prints
 * from that one.
 */
#include "app/CommandLine.h"

#include "TavrinConfig.h"
#include "platform/Localized.h"

namespace {
// Qt's GUI application reads these itself (a session manager restarts programs with -session).
const QStringList qtValueOptions = {QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
                                    QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
                                    QStringLiteral("display"),         QStringLiteral("session"),
                                    QStringLiteral("style"),           QStringLiteral("stylesheet"),
                                    QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowtitle"),
                                    QStringLiteral("qwindowicon"),     QStringLiteral("name")};
// These take no value. The split matters: "-display :1" consumes ":1" as its value, while a word
// after "-sync" is left over as a positional argument and refused.
const QStringList qtFlags = {QStringLiteral("reverse"), QStringLiteral("sync")};

// QCommandLineParser's own words, marked for lupdate: Tavrin's tables carry them, so that --help reads
// in one language whether or not Qt's translations are installed.
[[maybe_unused]] constexpr const char* parserTexts[] = {
    QT_TRANSLATE_NOOP("QCommandLineParser", "Usage: %1"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "[options]"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Options:"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help on commandline options."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help including Qt specific options."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays version information."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown option '%1'."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown options: %1."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Missing value after '%1'."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unexpected value after '%1'.")};

// An empty valueName declares a flag; any other text makes the parser demand a value after the
// option.
void addHidden(QCommandLineParser& parser, const QString& name, const QString& valueName = {}) {
    QCommandLineOption option(name, QString(), valueName);
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
}
} // namespace

CommandLine::CommandLine(const QStringList& arguments) {
    parser_.setApplicationDescription(localized(QT_TRANSLATE_NOOP(
        "Tavrin", "Shows the input method and Caps Lock, and remembers each application's input method.")));
    // "-session id" is one option, as Qt writes it, not the letters s, e, s, …
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // This call also registers help-all but returns only the help option, so help-all has to be
    // queried by name below.
    const QCommandLineOption help = parser_.addHelpOption();
    const QCommandLineOption version = parser_.addVersionOption();
    const QCommandLineOption settings(
        QStringLiteral("settings"),
        localized(QT_TRANSLATE_NOOP("Tavrin",
                                    "Open the settings window, in the running Tavrin when there is one.")));
    const QCommandLineOption quit(
        QStringLiteral("quit"),
        localized(
            QT_TRANSLATE_NOOP("Tavrin", "Ask the running Tavrin to quit; it saves what it remembers.")));
    parser_.addOption(settings);
    parser_.addOption(quit);
    for (const QString& name : qtValueOptions)
        addHidden(parser_, name, QStringLiteral("value"));
    for (const QString& name : qtFlags)
        addHidden(parser_, name);

    // parse() only reports failure, whereas process() would print and exit by itself and needs an
    // application object. It skips the first element as the program name, so the list must start
    // with argv[0]. An unknown option wins over everything else: "--help --bogus" is refused.
    if (!parser_.parse(arguments)) {
        action_ = Action::refuse;
        error_ = parser_.errorText();
    } else if (!parser_.positionalArguments().isEmpty()) {
        action_ = Action::refuse;
        error_ = localized(QT_TRANSLATE_NOOP("Tavrin", "Unexpected argument '%1'."))
                     .arg(parser_.positionalArguments().constFirst());
    } else if (parser_.isSet(help) || parser_.isSet(QStringLiteral("help-all"))) {
        action_ = Action::printHelp;
    } else if (parser_.isSet(version)) {
        // Tested before the actions that reach a running instance, so "--version --quit" prints
        // the version and quits nothing.
        action_ = Action::printVersion;
    } else if (parser_.isSet(settings) && parser_.isSet(quit)) {
        action_ = Action::refuse;
        error_ = localized(QT_TRANSLATE_NOOP("Tavrin", "--settings and --quit cannot be given together."));
    } else if (parser_.isSet(quit)) {
        action_ = Action::quit;
    } else if (parser_.isSet(settings)) {
        action_ = Action::openSettings;
    }
}

QString CommandLine::versionLine() {
    // The two literals are joined at compile time, so TAVRIN_VERSION must expand to a string
    // literal.
    return QStringLiteral("Tavrin " TAVRIN_VERSION);
}
