#include "input_sources/DisplayName.h"

#include "platform/Localized.h"

QString displayName(const QString& rawLocalizedName) {
    const QString text = rawLocalizedName.trimmed();
    // Latin keywords are matched on the lower-cased text, Chinese ones on the text as written.
    const QString lower = text.toLower();

    if (lower == u"abc" || lower == u"english" || lower == u"u.s." || lower == u"us")
        return QStringLiteral("ABC");
    if (lower.contains(u"pinyin") || text.contains(u"拼音"))
        return localized("简体拼音");
    if (lower.contains(u"wubi") || text.contains(u"五笔"))
        return localized("五笔");
    if (lower.contains(u"shuangpin") || text.contains(u"双拼"))
        return localized("双拼");
    if (!text.isEmpty())
        return text;
    return localized("未检测");
}
