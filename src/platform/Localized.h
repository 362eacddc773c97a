#pragma once

#include <QCoreApplication>
#include <QString>

// Every user-visible literal goes through here with the literal as key; without a translation the
// literal is shown as written.
inline QString localized(const char* key) {
    return QCoreApplication::translate("Tavrin", key);
}
