#include "fakes/MarkingTranslator.h"
#include "input_sources/DisplayName.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QTest>
#include <clocale>
#include <cstdlib>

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

    // X11 and the tiling compositors name layouts in English; they are kept so and shown through
    // xkb-data's translations in the language the process reads (LANGUAGE first, as gettext orders it).
    void layoutNames_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("shown");
        QTest::newRow("German in German") << QByteArray("de") << "German"
                                          << "Deutsch";
        QTest::newRow("German in Russian") << QByteArray("ru") << "German" << QStringLiteral("Немецкая");
        QTest::newRow("German in Japanese") << QByteArray("ja") << "German" << QStringLiteral("ドイツ語");
        QTest::newRow("German in English") << QByteArray("en") << "German"
                                           << "German";
        QTest::newRow("the first language read decides")
            << QByteArray("ko:de") << "Russian" << QStringLiteral("러시아어");
        QTest::newRow("a variant") << QByteArray("ru") << "English (US)"
                                   << QStringLiteral("Английская (США)");
        QTest::newRow("a name a desktop has translated") << QByteArray("ru") << "Deutsch"
                                                         << "Deutsch";
        QTest::newRow("an input method's own name") << QByteArray("de") << "Mozc"
                                                    << "Mozc";
        QTest::newRow("ABC is no layout name") << QByteArray("de") << "us"
                                               << "ABC";
    }
    void layoutNames() {
        QFETCH(QByteArray, language);
        QFETCH(QString, raw);
        QFETCH(QString, shown);
        for (const char* catalog : {"de", "ru", "ja", "ko"}) {
            const QString file = QStringLiteral("/usr/share/locale/%1/LC_MESSAGES/xkeyboard-config.mo")
                                     .arg(QLatin1String(catalog));
            QVERIFY2(QFile::exists(file), qPrintable(file + QStringLiteral(" is missing: install xkb-data")));
        }
        readLanguage(language);
        const QString stored = displayName(raw);
        QCOMPARE(shownInputMethodName(stored), shown);
        // What is kept is the same whatever the language it was captured in.
        readLanguage("ja");
        QCOMPARE(displayName(raw), stored);
    }

    // Memory written in one language is read in another: the stored name matches, only its shown form
    // follows the language.
    void aStoredLayoutNameReadInAnotherLanguage() {
        readLanguage("de");
        const QString stored = displayName(QStringLiteral("Russian"));
        QCOMPARE(shownInputMethodName(stored), QStringLiteral("Russisch"));
        readLanguage("uk");
        QCOMPARE(displayName(QStringLiteral("Russian")), stored);
        QCOMPARE(stored, QStringLiteral("Russian"));
        QCOMPARE(shownInputMethodName(stored), QStringLiteral("Російська"));
    }

    void cleanup() { readLanguage({}); }

private:
    // A UTF-8 locale that every glibc has, so that gettext reads LANGUAGE (it ignores it under "C").
    static void readLanguage(const QByteArray& language) {
        if (language.isEmpty())
            unsetenv("LANGUAGE");
        else
            setenv("LANGUAGE", language.constData(), 1);
        // A change of locale makes gettext drop the translations it has looked up; setting the same
        // locale again does not, so it passes through "C".
        std::setlocale(LC_ALL, "C");
        if (!language.isEmpty())
            std::setlocale(LC_ALL, "C.UTF-8");
    }

    MarkingTranslator translator_;
};

QTEST_GUILESS_MAIN(DisplayNameTest)
#include "tst_DisplayName.moc"
