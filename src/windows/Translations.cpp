#include "windows/Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <utility>

namespace {
// The languages with a table of their own, besides Chinese (which has two scripts).
constexpr std::pair<QLocale::Language, const char*> tableLanguages[] = {
    {QLocale::Japanese, "ja"}, {QLocale::Korean, "ko"},    {QLocale::Vietnamese, "vi"},
    {QLocale::Russian, "ru"},  {QLocale::Ukrainian, "uk"}, {QLocale::German, "de"}};
} // namespace

QString translationFileFor(const QLocale& locale) {
    // The first language the user reads decides, as LANGUAGE and LC_MESSAGES order them.
    const QStringList languages = locale.uiLanguages();
    const QLocale language = languages.isEmpty() ? locale : QLocale(languages.first());
    if (language.language() == QLocale::Chinese) {
        // Taiwan, Hong Kong and Macao write traditional characters; QLocale fills in the script.
        if (language.script() == QLocale::TraditionalHanScript)
            return QStringLiteral(":/i18n/tavrin_zh_TW.qm");
        return QStringLiteral(":/i18n/tavrin_zh_CN.qm");
    }
    for (const auto& [tableLanguage, name] : tableLanguages) {
        if (language.language() == tableLanguage)
            return QStringLiteral(":/i18n/tavrin_%1.qm").arg(QLatin1String(name));
    }
    return QStringLiteral(":/i18n/tavrin_en.qm");
}

bool installTranslations(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    if (!translator->load(translationFileFor(QLocale()))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
