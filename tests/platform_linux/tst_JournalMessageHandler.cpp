/*
 * Checks where log messages end up: each test builds a handler, logs through CategoryLogger or
 * Qt's own macros, and compares what arrived in a temporary file. Most tests name a socket path
 * that does not exist, which makes the handler write to that file instead of the journal. Two
 * tests skip the output and compare the formatted line or the journal fields directly. Installed
 * handlers and filter rules apply to the whole process, so handlers are scoped to a test and the
 * rules are reset after each one.
 */
#include "platform/CategoryLogger.h"
#include "platform/LogCategories.h"
#include "platform/linux/journal/JournalMessageHandler.h"

#include <QtTest>
#include <cstdio>
#include <memory>

Q_DECLARE_METATYPE(LogLevel)
Q_DECLARE_METATYPE(QtMsgType)

namespace {
// With no socket at this path, writesToJournal() is false and the tests leave the machine's real
// journal alone.
const QString noJournal = QStringLiteral("/nonexistent/journal/socket");

// A temporary file standing in for standard error.
class Fallback {
public:
    Fallback() : stream_(std::tmpfile()) {}
    std::FILE* stream() const { return stream_.get(); }
    // Flushing pushes out buffered output and rewinding makes the read start at the first byte. At
    // most 65536 bytes are read, and the buffer is cut to the count fread returns, so no padding
    // NULs reach the comparison.
    QString written() const {
        std::fflush(stream_.get());
        std::rewind(stream_.get());
        QByteArray bytes(65536, '\0');
        bytes.truncate(qsizetype(std::fread(bytes.data(), 1, std::size_t(bytes.size()), stream_.get())));
        return QString::fromUtf8(bytes);
    }

private:
    // A deleter type rather than decltype(&std::fclose): GCC 16 warns that fclose's attributes are
    // lost in the template argument.
    struct Close {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    // Handlers get only the raw pointer from stream(). The tests declare the Fallback before its
    // handler, so the handler is destroyed first and never outlives the open file.
    std::unique_ptr<std::FILE, Close> stream_;
};
} // namespace

class TestJournalMessageHandler : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test function and data row, so the rules loggingRulesFilterTheCategories
    // sets cannot silence categories in a later test.
    void cleanup() { QLoggingCategory::setFilterRules(QString()); }

    void fallbackLine_data() {
        QTest::addColumn<QtMsgType>("type");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        QTest::newRow("info")
            << QtInfoMsg << QStringLiteral("Activated org.example.App, generation=3, target=ABC [xkb:us]")
            << QStringLiteral(
                   "info tavrin.policy: Activated org.example.App, generation=3, target=ABC [xkb:us]");
        QTest::newRow("debug") << QtDebugMsg << QStringLiteral("Committed a for b: c")
                               << QStringLiteral("debug tavrin.policy: Committed a for b: c");
        QTest::newRow("warning") << QtWarningMsg << QStringLiteral("w")
                                 << QStringLiteral("warning tavrin.policy: w");
        QTest::newRow("critical is an error")
            << QtCriticalMsg << QStringLiteral("Initial capture for x had no input source")
            << QStringLiteral("error tavrin.policy: Initial capture for x had no input source");
        // The real newline and carriage return come out as a backslash and a letter, so one
        // message cannot look like several log lines.
        QTest::newRow("line breaks stay on one line") << QtInfoMsg << QStringLiteral("two\nlines\r")
                                                      << QStringLiteral("info tavrin.policy: two\\nlines\\r");
        // The percent sequences must survive unchanged, which they would not if the message were
        // used as a printf format.
        QTest::newRow("non-ASCII and format characters")
            << QtInfoMsg << QStringLiteral("简体拼音 %s %n")
            << QStringLiteral("info tavrin.policy: 简体拼音 %s %n");
    }

    void fallbackLine() {
        QFETCH(QtMsgType, type);
        QFETCH(QString, message);
        QFETCH(QString, expected);
        // The expected text has no trailing newline here, while the tests that read the stream
        // expect one after each message.
        QCOMPARE(JournalMessageHandler::fallbackLine(type, QStringLiteral("tavrin.policy"), message),
                 expected);
    }

    void loggerLevelsReachTheHandlerAsQtMessages_data() {
        QTest::addColumn<LogLevel>("level");
        QTest::addColumn<QString>("expected");
        QTest::newRow("debug") << LogLevel::debug << QStringLiteral("debug tavrin.kde: said \"x\"\n");
        QTest::newRow("info") << LogLevel::info << QStringLiteral("info tavrin.kde: said \"x\"\n");
        QTest::newRow("error") << LogLevel::error << QStringLiteral("error tavrin.kde: said \"x\"\n");
    }

    void loggerLevelsReachTheHandlerAsQtMessages() {
        QFETCH(LogLevel, level);
        QFETCH(QString, expected);
        Fallback fallback;
        JournalMessageHandler handler(QStringLiteral("app.tavrin.Tavrin"), noJournal, fallback.stream());
        // If the journal were in use, the fallback would stay empty and the comparison below would
        // fail for a misleading reason.
        QVERIFY(!handler.writesToJournal());
        handler.install();
        enableTavrinDebugLogging();
        CategoryLogger(tavrinKde()).log(level, QStringLiteral("said \"x\""));
        QCOMPARE(fallback.written(), expected);
    }

    void qtsOwnMessagesGoTheSameWay() {
        Fallback fallback;
        JournalMessageHandler handler(QStringLiteral("app.tavrin.Tavrin"), noJournal, fallback.stream());
        handler.install();
        // A plain qWarning carries no category of its own, so Qt reports it under "default".
        qWarning("a warning of Qt's");
        QLoggingCategory qpa("qt.qpa.xcb");
        qCWarning(qpa) << "no connection";
        QCOMPARE(fallback.written(),
                 QStringLiteral("warning default: a warning of Qt's\nwarning qt.qpa.xcb: no connection\n"));
    }

    void loggingRulesFilterTheCategories() {
        Fallback fallback;
        JournalMessageHandler handler(QStringLiteral("app.tavrin.Tavrin"), noJournal, fallback.stream());
        handler.install();
        // As QT_LOGGING_RULES would, set after Tavrin's own rule.
        enableTavrinDebugLogging();
        // Setting rules replaces those set the same way earlier, so this call comes last. The
        // first rule drops only debug messages of its category; the second names no level and
        // drops even the error below. One of the three messages is left.
        QLoggingCategory::setFilterRules(QStringLiteral("tavrin.policy.debug=false\ntavrin.gnome=false"));
        CategoryLogger policy(tavrinPolicy());
        policy.log(LogLevel::debug, QStringLiteral("Ignored late deactivation for b; active=none"));
        policy.log(LogLevel::info, QStringLiteral("Recorded user source for a: 双拼 [xkb:cn]"));
        CategoryLogger(tavrinGnome()).log(LogLevel::error, QStringLiteral("dropped"));
        QCOMPARE(fallback.written(),
                 QStringLiteral("info InputSource: Recorded user source for a: 双拼 [xkb:cn]\n"));
    }

    // The policy's log is "InputSource" in the journal; QT_CATEGORY tells the name its rules filter.
    void journalEntriesNameTheCategory_data() {
        QTest::addColumn<QByteArray>("category");
        QTest::addColumn<QByteArrayList>("expected");
        // The list is compared element by element, so the order of the fields counts too. Priority
        // 6 is syslog's informational level, matching QtInfoMsg.
        QTest::newRow("the policy") << QByteArray(tavrinPolicy().categoryName())
                                    << QByteArrayList{"MESSAGE=Recorded user source for a: 双拼 %s",
                                                      "PRIORITY=6", "SYSLOG_IDENTIFIER=app.tavrin.Tavrin",
                                                      "TAVRIN_CATEGORY=InputSource",
                                                      "QT_CATEGORY=tavrin.policy"};
        QTest::newRow("another of Tavrin's")
            << QByteArray(tavrinKde().categoryName())
            << QByteArrayList{"MESSAGE=Recorded user source for a: 双拼 %s", "PRIORITY=6",
                              "SYSLOG_IDENTIFIER=app.tavrin.Tavrin", "TAVRIN_CATEGORY=tavrin.kde",
                              "QT_CATEGORY=tavrin.kde"};
    }
    void journalEntriesNameTheCategory() {
        QFETCH(QByteArray, category);
        QFETCH(QByteArrayList, expected);
        // Never installed and given no stream: the fields can be built even though this handler
        // does not write to the journal.
        const JournalMessageHandler handler(QStringLiteral("app.tavrin.Tavrin"), noJournal);
        QCOMPARE(handler.journalFields(QtInfoMsg, category.constData(),
                                       QStringLiteral("Recorded user source for a: 双拼 %s")),
                 expected);
    }

    void theHandlerBeforeComesBackWhenItEnds() {
        Fallback outer;
        Fallback inner;
        JournalMessageHandler first(QStringLiteral("app.tavrin.Tavrin"), noJournal, outer.stream());
        first.install();
        {
            // The inner block destroys the second handler before "outer" is logged. Its end must
            // put the first handler back, not Qt's default, or the outer file would stay empty.
            JournalMessageHandler second(QStringLiteral("app.tavrin.Tavrin"), noJournal, inner.stream());
            second.install();
            qWarning("inner");
        }
        qWarning("outer");
        QCOMPARE(inner.written(), QStringLiteral("warning default: inner\n"));
        QCOMPARE(outer.written(), QStringLiteral("warning default: outer\n"));
    }

    void journalIsUsedWhenItsSocketExists() {
        // An ordinary file is enough, since only the path's existence is tested and nothing is
        // logged. It must be opened first, because the file and its name are created then.
        QTemporaryFile socketStandIn;
        QVERIFY(socketStandIn.open());
        JournalMessageHandler handler(QStringLiteral("app.tavrin.Tavrin"), socketStandIn.fileName());
        QVERIFY(handler.writesToJournal());
    }
};

QTEST_GUILESS_MAIN(TestJournalMessageHandler)
#include "tst_JournalMessageHandler.moc"
