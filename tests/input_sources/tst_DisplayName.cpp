#include "fakes/MarkingTranslator.h"
#include "input_sources/DisplayName.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

class DisplayNameTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QCoreApplication::installTranslator(&translator_);
        // A Turkish default locale lower-cases "I" to a dotless ı; the rule must not depend on it.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    }

    void rules_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("expected");
        const auto marked = &MarkingTranslator::marked;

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
        QTest::newRow("U.S. International keeps its text") << "U.S. International"
                                                           << "U.S. International";
        QTest::newRow("USA is not us") << "USA"
                                       << "USA";
        QTest::newRow("Pinyin") << "Pinyin - Simplified" << marked("简体拼音");
        QTest::newRow("PINYIN in capitals") << "SOGOU PINYIN" << marked("简体拼音");
        QTest::newRow("Chinese pinyin") << "搜狗拼音输入法" << marked("简体拼音");
        QTest::newRow("Shuangpin is not pinyin") << "Shuangpin - Simplified" << marked("双拼");
        QTest::newRow("pinyin wins over wubi") << "Wubi and Pinyin" << marked("简体拼音");
        QTest::newRow("Wubi") << "Wubi Xing" << marked("五笔");
        QTest::newRow("Chinese wubi") << "极点五笔" << marked("五笔");
        QTest::newRow("Chinese shuangpin") << "小鹤双拼" << marked("双拼");
        QTest::newRow("other names verbatim, trimmed") << "\t Deutsch \r\n"
                                                       << "Deutsch";
        QTest::newRow("other names keep their case") << "Français - AZERTY"
                                                     << "Français - AZERTY";
        QTest::newRow("empty") << "" << marked("未检测");
        QTest::newRow("white space only") << " \n\t\u3000" << marked("未检测");
    }
    void rules() {
        QFETCH(QString, raw);
        QFETCH(QString, expected);
        QCOMPARE(displayName(raw), expected);
    }

private:
    MarkingTranslator translator_;
};

QTEST_GUILESS_MAIN(DisplayNameTest)
#include "tst_DisplayName.moc"
