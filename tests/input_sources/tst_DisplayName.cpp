/*
 * Checks how a raw input source name becomes the display name the program keeps, and how a kept
 * name becomes the text shown. Both checks are table-driven: a _data() function fills the rows,
 * and the function of the same name runs once for each row. A marking translator is installed
 * before the first row, so the expected values can tell a name that was translated from one passed
 * through as it is.
 */
#include "fakes/MarkingTranslator.h"
#include "input_sources/DisplayName.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

class DisplayNameTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // Qt does not take ownership of the translator, so it is a member and lives as long as the
        // test object.
        QCoreApplication::installTranslator(&translator_);
        // A Turkish default locale lower-cases "I" to a dotless ı; the rule must not depend on it.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    }

    void rules_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("expected");

        QTest::newRow("ABC") << "ABC"
                             << "ABC";
        QTest::newRow("U.S. with spaces and a line break") << "  U.S.\n"
                                                           << "ABC";
        QTest::newRow("English") << "English"
                                 << "ABC";
        QTest::newRow("ENGLISH under a Turkish locale") << "ENGLISH"
                                                        << "ABC";
        QTest::newRow("us") << "us"
                            << "ABC";
        // The ABC rule needs the whole trimmed name to match; containing "U.S." is not enough.
        QTest::newRow("U.S. International keeps its text") << "U.S. International"
                                                           << "U.S. International";
        QTest::newRow("USA is not us") << "USA"
                                       << "USA";
        QTest::newRow("Pinyin") << "Pinyin - Simplified" << QStringLiteral("简体拼音");
        QTest::newRow("PINYIN in capitals") << "SOGOU PINYIN" << QStringLiteral("简体拼音");
        QTest::newRow("Chinese pinyin") << "搜狗拼音输入法" << QStringLiteral("简体拼音");
        // "Shuangpin" ends in "pin" but does not contain "pinyin", so the pinyin rule must not
        // claim it.
        QTest::newRow("Shuangpin is not pinyin") << "Shuangpin - Simplified" << QStringLiteral("双拼");
        // Both words occur here, so this row fixes which rule is tried first.
        QTest::newRow("pinyin wins over wubi") << "Wubi and Pinyin" << QStringLiteral("简体拼音");
        QTest::newRow("Wubi") << "Wubi Xing" << QStringLiteral("五笔");
        QTest::newRow("Chinese wubi") << "极点五笔" << QStringLiteral("五笔");
        QTest::newRow("Chinese shuangpin") << "小鹤双拼" << QStringLiteral("双拼");
        QTest::newRow("other names verbatim, trimmed") << "\t Deutsch \r\n"
                                                       << "Deutsch";
        QTest::newRow("other names keep their case") << "Français - AZERTY"
                                                     << "Français - AZERTY";
        QTest::newRow("empty") << "" << QStringLiteral("未检测");
        // U+3000, the ideographic space, is white space to Qt too, so nothing is left after
        // trimming.
        QTest::newRow("white space only") << " \n\t\u3000" << QStringLiteral("未检测");
    }
    void rules() {
        QFETCH(QString, raw);
        QFETCH(QString, expected);
        // The names are kept in files and compared, so a translation never reaches them.
        QCOMPARE(displayName(raw), expected);
    }

    void shownNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        const auto marked = &MarkingTranslator::marked;
        for (const char* madeUp : {"简体拼音", "五笔", "双拼", "未检测"})
            QTest::newRow(madeUp) << QString::fromUtf8(madeUp) << marked(QString::fromUtf8(madeUp));
        QTest::newRow("ABC is the same in every language") << "ABC"
                                                           << "ABC";
        QTest::newRow("a source's own name") << "Deutsch"
                                             << "Deutsch";
        // The translator may know this word, but it is no made-up name, so it has to come back
        // unmarked.
        QTest::newRow("a source's own name that is a word of the table")
            << QStringLiteral("关于") << QStringLiteral("关于");
    }
    void shownNames() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(shownInputMethodName(name), shown);
    }

private:
    MarkingTranslator translator_;
};

QTEST_GUILESS_MAIN(DisplayNameTest)
#include "tst_DisplayName.moc"
