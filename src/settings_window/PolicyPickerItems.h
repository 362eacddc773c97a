#pragma once

#include "settings_window/PickerRow.h"

#include <QStringList>

// The choices of an input-method policy menu: keep the current one, bring back the last used one,
// then each input method by its name, shown verbatim.
QList<PickerItem> policyPickerItems(const QStringList& inputMethods);
