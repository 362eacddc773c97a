/*
 * Checks which translation table a locale is given and which texts that table then yields, through
 * both the project's own lookup and Qt's. Tests of texts share one route: set the default locale,
 * call installTranslations on the application, then look a key up and compare. The default locale
 * and the installed translators are process-wide state, so cleanup resets both before the next row
 * runs. Two tests stay off that route: one compares only the table path chosen for a locale, the
 * other scans the raw bytes of the embedded tables.
 */
#include "platform/Localized.h"
#include "windows/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>
#include <QTranslator>
#include <tuple>

// Qt Test runs the private slots by name: a slot ending in _data fills a table of rows, and the
// slot without the suffix then runs once per row. The string in each QTest::addColumn call must
// match the variable name in QFETCH, and the types must match too, or the fetch fails at run time.
class TranslationsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every test function and after every data row, also when the row
    // failed, so a language left by one row can't answer lookups in the next.
    void cleanup() {
        // Only translators that have the application as an ancestor are found here; one with
        // another parent would stay installed across rows. findChildren returns its own list, so
        // deleting the objects does not disturb the loop.
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(QLocale::c());
    }

    void chineseMenuTitles_data() {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        // The three-dot and the single-character ellipsis spellings are separate keys, because a
        // lookup matches the source text exactly. Each spelling therefore needs its own entry.
        const QList<std::pair<const char*, const char*>> titles{{"About Tavrin", "关于 Tavrin"},
                                                                {"Settings...", "设置..."},
                                                                {"Settings…", "设置…"},
                                                                {"Preferences...", "偏好设置..."},
                                                                {"Preferences…", "偏好设置…"},
                                                                {"Services", "服务"},
                                                                {"Hide Tavrin", "隐藏 Tavrin"},
                                                                {"Hide Others", "隐藏其他"},
                                                                {"Show All", "全部显示"},
                                                                {"Quit Tavrin", "退出 Tavrin"},
                                                                {"File", "文件"},
                                                                {"Close", "关闭"},
                                                                {"Edit", "编辑"},
                                                                {"Undo", "撤销"},
                                                                {"Redo", "重做"},
                                                                {"Cut", "剪切"},
                                                                {"Copy", "复制"},
                                                                {"Paste", "粘贴"},
                                                                {"Paste and Match Style", "粘贴并匹配样式"},
                                                                {"Delete", "删除"},
                                                                {"Select All", "全选"},
                                                                {"Start Dictation...", "开始听写..."},
                                                                {"Start Dictation…", "开始听写…"},
                                                                {"Emoji & Symbols", "表情与符号"},
                                                                {"View", "显示"},
                                                                {"Enter Full Screen", "进入全屏"},
                                                                {"Window", "窗口"},
                                                                {"Minimize", "最小化"},
                                                                {"Zoom", "缩放"},
                                                                {"Bring All to Front", "前置全部窗口"},
                                                                {"Help", "帮助"},
                                                                {"Tavrin Help", "Tavrin 帮助"}};
        // A title added or dropped must change this number as well. On a mismatch QCOMPARE returns
        // before any row is created.
        QCOMPARE(titles.size(), 32);
        for (const auto& [english, chinese] : titles)
            QTest::newRow(english) << QString::fromUtf8(english) << QString::fromUtf8(chinese);
    }
    void chineseMenuTitles() {
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        // The locale has to be set before installTranslations, which is handed only the
        // application; the default locale is how a row selects its language.
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        QVERIFY(installTranslations(*QCoreApplication::instance()));
        QCOMPARE(localized(english.toUtf8().constData()), chinese);
    }

    // Covers keys whose Chinese text equals the key, and the name Tavrin, which must come back
    // unchanged.
    void chineseTextsAreTheirOwnTranslation() {
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        QVERIFY(installTranslations(*QCoreApplication::instance()));
        QCOMPARE(localized("设置"), QStringLiteral("设置"));
        QCOMPARE(localized("Tavrin"), QStringLiteral("Tavrin"));
    }

    void tableForEachLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("table");
        const QString chinese = QStringLiteral(":/i18n/tavrin_zh_CN.qm");
        const QString traditional = QStringLiteral(":/i18n/tavrin_zh_TW.qm");
        const QString english = QStringLiteral(":/i18n/tavrin_en.qm");
        // Builds the path from a bare language code, so "ja" gives ":/i18n/tavrin_ja.qm".
        const auto table = [](const char* language) {
            return QStringLiteral(":/i18n/tavrin_%1.qm").arg(QLatin1String(language));
        };
        QTest::newRow("zh_CN") << "zh_CN" << chinese;
        QTest::newRow("zh_SG") << "zh_SG" << chinese;
        QTest::newRow("zh") << "zh" << chinese;
        // The script decides between the Chinese tables, not the territory alone: Hong Kong with
        // an explicit Hans script gets the zh_CN table, while plain zh_HK below gets zh_TW, as Qt
        // takes Traditional script for it.
        QTest::newRow("zh_Hans_HK") << "zh_Hans_HK" << chinese;
        QTest::newRow("zh_TW") << "zh_TW" << traditional;
        QTest::newRow("zh_HK") << "zh_HK" << traditional;
        QTest::newRow("zh_MO") << "zh_MO" << traditional;
        QTest::newRow("zh_Hant") << "zh_Hant" << traditional;
        QTest::newRow("en_US") << "en_US" << english;
        QTest::newRow("en_GB") << "en_GB" << english;
        QTest::newRow("ja_JP") << "ja_JP" << table("ja");
        QTest::newRow("ko_KR") << "ko_KR" << table("ko");
        QTest::newRow("vi_VN") << "vi_VN" << table("vi");
        QTest::newRow("ru_RU") << "ru_RU" << table("ru");
        // Language wins over territory: Russian used in Ukraine gets the ru table, not uk. In the
        // same way the Austrian and Swiss rows below share the one German table.
        QTest::newRow("Russian in Ukraine") << "ru_UA" << table("ru");
        QTest::newRow("uk_UA") << "uk_UA" << table("uk");
        QTest::newRow("de_DE") << "de_DE" << table("de");
        QTest::newRow("de_AT") << "de_AT" << table("de");
        QTest::newRow("de_CH") << "de_CH" << table("de");
        // French, Portuguese and the C locale have no table of their own and fall back to the
        // English one.
        QTest::newRow("fr_FR") << "fr_FR" << english;
        QTest::newRow("pt_BR") << "pt_BR" << english;
        QTest::newRow("C") << "C" << english;
    }
    // Compares only the path returned for the locale; no translator is installed and the default
    // locale is left alone.
    void tableForEachLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, table);
        QCOMPARE(translationFileFor(QLocale(locale)), table);
    }

    // The keys are Chinese, so every other language is English, not the keys as written.
    void otherLocalesAreEnglish_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France);
        QTest::newRow("C") << QLocale::c();
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates);
    }
    void otherLocalesAreEnglish() {
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        QVERIFY(installTranslations(*QCoreApplication::instance()));
        // A Chinese key must come out in English even under French or C. The last check uses a key
        // that is already English and must stay as it is.
        QCOMPARE(localized("设置"), QStringLiteral("Settings"));
        QCOMPARE(localized("退出"), QStringLiteral("Quit"));
        QCOMPARE(localized("Quit Tavrin"), QStringLiteral("Quit Tavrin"));
    }

    // What speaks of the desktop speaks of Linux in both languages.
    void linuxWording_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        const QLocale chinese(QLocale::Chinese, QLocale::China);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale traditional(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan);
        // A key may name things of another desktop while the expected text does not, so even
        // Chinese needs its table: "显示程序坞图标" must become "在任务栏中显示". The row "登录时启动" covers a key
        // whose Chinese wording needs no change.
        const QList<std::tuple<QLocale, const char*, const char*>> rows{
            {chinese, "显示程序坞图标", "在任务栏中显示"},
            {english, "显示程序坞图标", "Show in taskbar"},
            {chinese, "登录时启动", "登录时启动"},
            {english, "登录时启动", "Start at login"},
            {chinese, "可让 Tavrin 在登录 macOS 后自动运行。", "可让 Tavrin 在登录桌面后自动运行。"},
            {chinese, "从菜单栏选择“设置”，或按 Command-逗号打开设置窗口。",
             "从托盘菜单选择“设置”，或按 Ctrl+逗号打开设置窗口。"},
            {english, "从菜单栏选择“设置”，或按 Command-逗号打开设置窗口。",
             "Choose Settings in the tray menu, or press Ctrl+comma, to open the settings window."},
            {chinese, "菜单栏常驻", "托盘常驻"},
            {english, "菜单栏常驻", "Tray icon"},
            {english, "未检测", "Not detected"},
            {traditional, "显示程序坞图标", "在工作列中顯示"},
            {traditional, "Help", "說明"},
        };
        // Keys repeat across locales, so the locale name goes into the row name to keep rows
        // apart, as in "zh_CN 菜单栏常驻" and "en_US 菜单栏常驻".
        for (const auto& [locale, key, text] : rows)
            QTest::addRow("%s %s", qPrintable(locale.name()), key)
                << locale << QString::fromUtf8(key) << QString::fromUtf8(text);
    }
    void linuxWording() {
        QFETCH(QLocale, locale);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QLocale::setDefault(locale);
        QVERIFY(installTranslations(*QCoreApplication::instance()));
        QCOMPARE(localized(key.toUtf8().constData()), text);
    }

    // Each language's own words for the desktop's things, and Qt's command-line parser speaks it too.
    void eachLanguage_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        // The second field is the translation context. "Tavrin" holds the application's own texts,
        // and "QCommandLineParser" is the context Qt's parser class uses for its messages. The
        // same key can have different texts in different contexts.
        const QList<std::tuple<QLocale::Language, const char*, const char*, const char*>> rows{
            {QLocale::Japanese, "Tavrin", "设置", "設定"},
            {QLocale::Japanese, "Tavrin", "当前输入法", "入力メソッド"},
            {QLocale::Japanese, "Tavrin", "菜单栏与状态", "システムトレイと状態"},
            {QLocale::Korean, "Tavrin", "设置", "설정"},
            {QLocale::Korean, "Tavrin", "当前输入法", "입력기"},
            {QLocale::Vietnamese, "Tavrin", "设置", "Cài đặt"},
            {QLocale::Vietnamese, "Tavrin", "当前输入法", "Bộ gõ"},
            {QLocale::Russian, "Tavrin", "设置", "Настройки"},
            {QLocale::Russian, "Tavrin", "菜单栏与状态", "Системный лоток и состояние"},
            {QLocale::Ukrainian, "Tavrin", "设置", "Налаштування"},
            {QLocale::Ukrainian, "Tavrin", "当前输入法", "Метод введення"},
            {QLocale::German, "Tavrin", "设置", "Einstellungen"},
            {QLocale::German, "Tavrin", "大小写状态", "Feststelltaste"},
            {QLocale::German, "Tavrin", "版本 %1", "Version %1"},
            {QLocale::German, "QCommandLineParser", "Options:", "Optionen:"},
            {QLocale::Russian, "QCommandLineParser", "Usage: %1", "Использование: %1"},
            {QLocale::Chinese, "QCommandLineParser", "Options:", "选项："},
            {QLocale::English, "QCommandLineParser", "Options:", "Options:"},
        };
        // QLocale is built from the language alone, leaving Qt to fill in script and territory;
        // the row name uses the language code, such as "de 设置".
        for (const auto& [language, context, key, text] : rows)
            QTest::addRow("%s %s", qPrintable(QLocale::languageToCode(language)), key)
                << QLocale(language) << QString::fromLatin1(context) << QString::fromUtf8(key)
                << QString::fromUtf8(text);
    }
    void eachLanguage() {
        QFETCH(QLocale, locale);
        QFETCH(QString, context);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QLocale::setDefault(locale);
        QVERIFY(installTranslations(*QCoreApplication::instance()));
        // Calls translate directly because the context varies by row. Placeholders are not filled
        // in at this point, so "Usage: %1" is expected back with its %1 intact.
        QCOMPARE(QCoreApplication::translate(context.toLatin1().constData(), key.toUtf8().constData()), text);
    }

    // No table may mention the other system, whatever its keys say.
    void noTableSpeaksOfMacOS_data() {
        QTest::addColumn<QString>("table");
        // entryList returns bare file names, so the resource directory is put in front again when
        // the rows are made.
        const QStringList tables = QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("*.qm")});
        // Nine is the number of distinct tables expected in tableForEachLocale_data: zh_CN, zh_TW,
        // en, ja, ko, vi, ru, uk and de. The check also makes an empty resource directory fail
        // instead of leaving the test without rows.
        QCOMPARE(tables.size(), 9);
        for (const QString& table : tables)
            QTest::newRow(qPrintable(table)) << QStringLiteral(":/i18n/") + table;
    }
    void noTableSpeaksOfMacOS() {
        QFETCH(QString, table);
        QFile file(table);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        // The match is on exact bytes and case, and also hits inside longer words: "Commands"
        // would fail the test, "command" would not.
        for (const char* word : {"macOS", "Command", "Dock", "菜单栏", "程序坞"}) {
            const QString text = QString::fromUtf8(word);
            // .qm strings are UTF-16 big-endian.
            QByteArray utf16;
            // Writes the high byte of each UTF-16 unit before the low one: "D" (U+0044) becomes 00
            // 44 and "菜" (U+83DC) becomes 83 DC. Swapping the two would make the search miss the
            // stored text and pass without checking anything.
            for (QChar c : text)
                utf16.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
            // The word itself is the failure message, and the function returns at the first one
            // found, so later words in the list go unreported for that table.
            QVERIFY2(!content.contains(utf16), word);
        }
    }
};

// Creates a QCoreApplication without any GUI, which must exist before the slots run because they
// dereference QCoreApplication::instance().
QTEST_GUILESS_MAIN(TranslationsTest)
#include "tst_Translations.moc"
