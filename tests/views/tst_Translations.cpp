#include "platform/Localized.h"
#include "windows/Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>
#include <QTranslator>

class TranslationsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() {
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(QLocale::c());
    }

    void chineseMenuTitles_data() {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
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
                                                                {"Copy", "拷贝"},
                                                                {"Paste", "粘贴"},
                                                                {"Paste and Match Style", "粘贴并匹配样式"},
                                                                {"Delete", "删除"},
                                                                {"Select All", "全选"},
                                                                {"Start Dictation...", "开始听写..."},
                                                                {"Start Dictation…", "开始听写…"},
                                                                {"Emoji & Symbols", "表情与符号"},
                                                                {"View", "显示"},
                                                                {"Enter Full Screen", "进入全屏幕"},
                                                                {"Window", "窗口"},
                                                                {"Minimize", "最小化"},
                                                                {"Zoom", "缩放"},
                                                                {"Bring All to Front", "前置全部窗口"},
                                                                {"Help", "帮助"},
                                                                {"Tavrin Help", "Tavrin 帮助"}};
        QCOMPARE(titles.size(), 32);
        for (const auto& [english, chinese] : titles)
            QTest::newRow(english) << QString::fromUtf8(english) << QString::fromUtf8(chinese);
    }
    void chineseMenuTitles() {
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        QVERIFY(installTranslations(*QCoreApplication::instance()));
        QCOMPARE(localized(english.toUtf8().constData()), chinese);
    }

    void chineseTextsAreTheirOwnTranslation() {
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        QVERIFY(installTranslations(*QCoreApplication::instance()));
        QCOMPARE(localized("设置"), QStringLiteral("设置"));
        QCOMPARE(localized("Tavrin"), QStringLiteral("Tavrin"));
    }

    void otherLocalesKeepTheTextsAsWritten() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(!installTranslations(*QCoreApplication::instance()));
        QVERIFY(QCoreApplication::instance()->findChildren<QTranslator*>().isEmpty());
        QCOMPARE(localized("Quit Tavrin"), QStringLiteral("Quit Tavrin"));
    }
};

QTEST_GUILESS_MAIN(TranslationsTest)
#include "tst_Translations.moc"
