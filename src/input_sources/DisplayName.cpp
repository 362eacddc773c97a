/*
 * Maps the many names a source can report to one short stored name, and maps that stored name to
 * the text shown to the user. The first step returns untranslated constants, and the second
 * recognises those same constants, so both must use the one set below.
 */
#include "input_sources/DisplayName.h"

#include "platform/LayoutNames.h"
#include "platform/Localized.h"

namespace {
const char* const pinyinName = QT_TRANSLATE_NOOP("Tavrin", "简体拼音");
const char* const wubiName = QT_TRANSLATE_NOOP("Tavrin", "五笔");
const char* const shuangpinName = QT_TRANSLATE_NOOP("Tavrin", "双拼");
const char* const undetectedName = QT_TRANSLATE_NOOP("Tavrin", "未检测");
} // namespace

QString displayName(const QString& rawLocalizedName) {
    const QString text = rawLocalizedName.trimmed();
    // Latin keywords are matched on the lower-cased text, Chinese ones on the text as written.
    const QString lower = text.toLower();

    // Whole names only: "English (UK)" passes through under its own name.
    if (lower == u"abc" || lower == u"english" || lower == u"u.s." || lower == u"us")
        return QStringLiteral("ABC");
    // Tested before the two below, so a name holding both "pinyin" and "wubi" counts as pinyin.
    if (lower.contains(u"pinyin") || text.contains(u"拼音"))
        return QString::fromUtf8(pinyinName);
    if (lower.contains(u"wubi") || text.contains(u"五笔"))
        return QString::fromUtf8(wubiName);
    if (lower.contains(u"shuangpin") || text.contains(u"双拼"))
        return QString::fromUtf8(shuangpinName);
    if (!text.isEmpty())
        return text;
    return QString::fromUtf8(undetectedName);
}

QString shownInputMethodName(const QString& name) {
    for (const char* madeUp : {pinyinName, wubiName, shuangpinName, undetectedName}) {
        if (name == QString::fromUtf8(madeUp))
            return localized(madeUp);
    }
    return layoutNameInUserLanguage(name);
}
