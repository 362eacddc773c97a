/*
 * Builds a policy menu's items as two fixed choices followed by the input methods in the given
 * order, each name doubling as its tag.
 */
#include "settings_window/PolicyPickerItems.h"

#include "platform/Localized.h"
#include "settings/AppSettings.h"

QList<PickerItem> policyPickerItems(const QStringList& inputMethods) {
    QList<PickerItem> items{{localized("使用当前输入法"), currentPolicyValue},
                            {localized("上次使用的输入法"), lastUsedPolicyValue}};
    for (const QString& name : inputMethods)
        items.append({name, name});
    return items;
}
