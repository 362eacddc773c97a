#include "platform/linux/journal/JournalLogger.h"

#include <QtTest>
#include <cstdio>
#include <memory>

Q_DECLARE_METATYPE(LogLevel)

class TestJournalLogger : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fallbackLine_data() {
        QTest::addColumn<LogLevel>("level");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        QTest::newRow("info")
            << LogLevel::info
            << QStringLiteral("Activated org.example.App, generation=3, target=ABC [xkb:us]")
            << QStringLiteral(
                   "info InputSource: Activated org.example.App, generation=3, target=ABC [xkb:us]");
        QTest::newRow("debug") << LogLevel::debug << QStringLiteral("Committed a for b: c")
                               << QStringLiteral("debug InputSource: Committed a for b: c");
        QTest::newRow("error") << LogLevel::error
                               << QStringLiteral("Initial capture for x had no input source")
                               << QStringLiteral(
                                      "error InputSource: Initial capture for x had no input source");
        QTest::newRow("line breaks stay on one line") << LogLevel::info << QStringLiteral("two\nlines\r")
                                                      << QStringLiteral("info InputSource: two\\nlines\\r");
        QTest::newRow("non-ASCII and format characters")
            << LogLevel::info << QStringLiteral("简体拼音 %s %n")
            << QStringLiteral("info InputSource: 简体拼音 %s %n");
    }

    void fallbackLine() {
        QFETCH(LogLevel, level);
        QFETCH(QString, message);
        QFETCH(QString, expected);
        QCOMPARE(JournalLogger::fallbackLine(level, QStringLiteral("InputSource"), message), expected);
    }

    void withoutJournalEachMessageIsOneLineOnTheFallback() {
        std::unique_ptr<std::FILE, decltype(&std::fclose)> stream(std::tmpfile(), &std::fclose);
        QVERIFY(stream);
        JournalLogger logger(QStringLiteral("app.tavrin.Tavrin"), QStringLiteral("InputSource"),
                             QStringLiteral("/nonexistent/journal/socket"), stream.get());
        QVERIFY(!logger.writesToJournal());
        logger.log(LogLevel::info, QStringLiteral("Recorded user source for a: 双拼 [xkb:cn]"));
        logger.log(LogLevel::debug, QStringLiteral("Ignored late deactivation for b; active=none"));

        std::rewind(stream.get());
        QByteArray written(4096, '\0');
        written.truncate(qsizetype(std::fread(written.data(), 1, std::size_t(written.size()), stream.get())));
        QCOMPARE(QString::fromUtf8(written),
                 QStringLiteral("info InputSource: Recorded user source for a: 双拼 [xkb:cn]\n"
                                "debug InputSource: Ignored late deactivation for b; active=none\n"));
    }

    void journalIsUsedWhenItsSocketExists() {
        QTemporaryFile socketStandIn;
        QVERIFY(socketStandIn.open());
        JournalLogger logger(QStringLiteral("app.tavrin.Tavrin"), QStringLiteral("InputSource"),
                             socketStandIn.fileName());
        QVERIFY(logger.writesToJournal());
    }
};

QTEST_GUILESS_MAIN(TestJournalLogger)
#include "tst_JournalLogger.moc"
