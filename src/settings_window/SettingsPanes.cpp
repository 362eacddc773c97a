/*
 * Turns a section id into a newly built pane. The id is resolved first and the resolved one is
 * compared, with the general pane as the fallback for whatever matches none of the named sections.
 * No parent is passed on, so the caller has to give the pane an owner.
 */
#include "settings_window/SettingsPanes.h"

#include "settings_window/AppRulesPane.h"
#include "settings_window/KeyboardAboutPane.h"
#include "settings_window/KeyboardGeneralPane.h"
#include "settings_window/KeyboardHintPane.h"
#include "settings_window/KeyboardSettingsSection.h"
#include "settings_window/KeyboardStatusPane.h"

QWidget* makePane(const QString& id, const SettingsPaneContext& context) {
    const QString sectionID = resolveSection(id).id;
    QWidget* pane = nullptr;
    if (sectionID == QLatin1String("hint"))
        pane = new KeyboardHintPane(context);
    else if (sectionID == QLatin1String("apps"))
        pane = new AppRulesPane(context);
    else if (sectionID == QLatin1String("status"))
        pane = new KeyboardStatusPane(context);
    else if (sectionID == QLatin1String("about"))
        pane = new KeyboardAboutPane;
    else
        pane = new KeyboardGeneralPane(context);
    // Carries the resolved id, which can differ from the one asked for.
    pane->setObjectName(sectionID);
    return pane;
}
