// The HUD as Tavrin draws it for a screen of a device-pixel ratio, written to a PNG with its
// transparency, for comparing with what a compositor shows:
//   tavrin_hud_render <device-pixel ratio> <image.png> caps on|off
//   tavrin_hud_render <device-pixel ratio> <image.png> ime <input method name>
// The appearance is the user's (the preferences file), the language Tavrin's for the locale.
#include "indicators/HUDAppearance.h"
#include "indicators/HUDView.h"
#include "platform/linux/xdg/QSettingsUserDefaults.h"
#include "settings/HUDPreferences.h"
#include "windows/Translations.h"

#include <QGuiApplication>
#include <QImage>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool isNumber = false;
    const double ratio = arguments.value(1).toDouble(&isNumber);
    const QString kind = arguments.value(3);
    if (arguments.size() != 5 || !isNumber || ratio <= 0 || (kind != u"caps" && kind != u"ime")) {
        std::fputs("usage: tavrin_hud_render <device-pixel ratio> <image.png> caps on|off | ime <name>\n",
                   stderr);
        return 2;
    }
    installTranslations(application);
    QSettingsUserDefaults defaults;
    const HUDAppearance appearance = HUDAppearance::read(HUDPreferences(defaults));
    const HUDKind shown =
        kind == u"caps" ? HUDKind::capsLock(arguments.at(4) == u"on") : HUDKind::inputMethod(arguments.at(4));
    if (!HUDView::render(shown, appearance, ratio).save(arguments.at(2))) {
        std::fprintf(stderr, "tavrin_hud_render: cannot write %s\n", qPrintable(arguments.at(2)));
        return 1;
    }
    return 0;
}
