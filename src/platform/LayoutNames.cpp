#include "platform/LayoutNames.h"

#include <QByteArray>
#include <libintl.h>
#include <mutex>

namespace {
constexpr const char* xkeyboardConfigDomain = "xkeyboard-config";

void bindXkeyboardConfigDomain() {
    static std::once_flag bound;
    std::call_once(bound, [] {
        // Where xkb-data puts its catalogs, whatever prefix Tavrin was installed under; UTF-8 whatever
        // the locale's own character set.
        bindtextdomain(xkeyboardConfigDomain, "/usr/share/locale");
        bind_textdomain_codeset(xkeyboardConfigDomain, "UTF-8");
    });
}
} // namespace

QString layoutNameInUserLanguage(const QString& name) {
    if (name.isEmpty())
        return name;
    bindXkeyboardConfigDomain();
    const QByteArray key = name.toUtf8();
    // dgettext hands back its argument itself when the domain has no translation.
    const char* translated = dgettext(xkeyboardConfigDomain, key.constData());
    return translated == key.constData() ? name : QString::fromUtf8(translated);
}
