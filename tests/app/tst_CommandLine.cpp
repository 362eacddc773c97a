/*
 * Checks how command-line arguments become one action and an error text, and what the help and
 * version texts contain. The parsing cases are rows of a table: Qt Test runs the action test once
 * for each row, building a fresh CommandLine from it. In the table an error text goes with a
 * refusal and stays empty for the other actions.
 */
#include "app/CommandLine.h"

#include <QTest>

// Lets QTest store the enum in a data column and fetch it back by type.
Q_DECLARE_METATYPE(CommandLine::Action)

class CommandLineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds this table by its name, the test's name plus "_data". The column names and
    // types must match the QFETCH lines in the test.
    void action_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Action>("action");
        QTest::addColumn<QString>("error");
        using Action = CommandLine::Action;
        QTest::newRow("nothing") << QStringList{} << Action::run << QString();
        QTest::newRow("--settings") << QStringList{"--settings"} << Action::openSettings << QString();
        QTest::newRow("--quit") << QStringList{"--quit"} << Action::quit << QString();
        QTest::newRow("--help") << QStringList{"--help"} << Action::printHelp << QString();
        QTest::newRow("-h") << QStringList{"-h"} << Action::printHelp << QString();
        QTest::newRow("--help-all") << QStringList{"--help-all"} << Action::printHelp << QString();
        QTest::newRow("--version") << QStringList{"--version"} << Action::printVersion << QString();
        QTest::newRow("-v") << QStringList{"-v"} << Action::printVersion << QString();
        // Help wins even when it comes second, so the order of the arguments doesn't decide.
        QTest::newRow("help wins over the rest")
            << QStringList{"--quit", "--help"} << Action::printHelp << QString();
        // The message names an unknown option without its dashes, while the messages on values
        // below keep them.
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << Action::refuse
                                        << QStringLiteral("Unknown option 'frobnicate'.");
        // One unknown option refuses the whole line: the valid --settings before it is not carried
        // out.
        QTest::newRow("unknown among known")
            << QStringList{"--settings", "-x"} << Action::refuse << QStringLiteral("Unknown option 'x'.");
        QTest::newRow("a value where none is taken") << QStringList{"--quit=now"} << Action::refuse
                                                     << QStringLiteral("Unexpected value after '--quit'.");
        QTest::newRow("an argument") << QStringList{"settings"} << Action::refuse
                                     << QStringLiteral("Unexpected argument 'settings'.");
        QTest::newRow("settings and quit")
            << QStringList{"--settings", "--quit"} << Action::refuse
            << QStringLiteral("--settings and --quit cannot be given together.");
        // Qt's own options are accepted together with their value, so "10d3a1" must not be refused
        // as a stray argument the way "settings" is above.
        QTest::newRow("Qt's session restart")
            << QStringList{"-session", "10d3a1"} << Action::run << QString();
        QTest::newRow("Qt's platform with settings")
            << QStringList{"-platform", "xcb", "--settings"} << Action::openSettings << QString();
        // Qt's options still need their value; a missing one is refused, not ignored.
        QTest::newRow("Qt's option without its value") << QStringList{"-platform"} << Action::refuse
                                                       << QStringLiteral("Missing value after '-platform'.");
    }

    void action() {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Action, action);
        QFETCH(QString, error);
        // The program name goes first, as in argv, so the row's arguments start at index 1.
        const CommandLine commandLine(QStringList{QStringLiteral("tavrin")} + arguments);
        QCOMPARE(commandLine.action(), action);
        QCOMPARE(commandLine.error(), error);
    }

    // Qt's options are accepted by the parser but must stay out of the help text.
    void helpNamesTheOptionsAndHidesQtsOwn() {
        const QString help = CommandLine(QStringList{QStringLiteral("tavrin")}).helpText();
        for (const char* option : {"--settings", "--quit", "--help", "--version"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
        QVERIFY(!help.contains(QLatin1String("-session")));
        QVERIFY(!help.contains(QLatin1String("-platform")));
    }

    void theVersionLineNamesTheProgram() {
        // Anchored at both ends: "Tavrin 1.2.3" passes, "Tavrin 1.2" and "Tavrin 1.2.3-beta" do
        // not.
        QVERIFY(CommandLine::versionLine().contains(
            QRegularExpression(QStringLiteral("^Tavrin \\d+\\.\\d+\\.\\d+$"))));
    }
};

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_CommandLine.moc"
