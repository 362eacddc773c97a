#include "windows/Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

QString translationFileFor(const QLocale& locale) {
    // The first language the user reads decides, as LANGUAGE and LC_MESSAGES order them.
    const QStringList languages = locale.uiLanguages();
    const QLocale language = languages.isEmpty() ? locale : QLocale(languages.first());
    if (language.language() != QLocale::Chinese)
        return QStringLiteral(":/i18n/tavrin_en.qm");
    // Taiwan, Hong Kong and Macao write traditional characters; QLocale fills in the script.
    if (language.script() == QLocale::TraditionalHanScript)
        return QStringLiteral(":/i18n/tavrin_zh_TW.qm");
    return QStringLiteral(":/i18n/tavrin_zh_CN.qm");
}

bool installTranslations(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    if (!translator->load(translationFileFor(QLocale()))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
