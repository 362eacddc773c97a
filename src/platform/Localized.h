#pragma once

#include <QCoreApplication>
#include <QString>

// Every user-visible literal goes through here with the literal as key. Where the literal is written it
// is marked QT_TRANSLATE_NOOP("Tavrin", …), so lupdate finds it; without a translation it is shown as
// written.
inline QString localized(const char* key) {
    return QCoreApplication::translate("Tavrin", key);
}
