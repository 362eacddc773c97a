#include "platform/NameOrder.h"

#include <QLocale>

namespace {
// Qt's collator ignores the numeric mode under the C locale, so English stands in for it there.
QLocale collationLocale() {
    return QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
}
} // namespace

NameOrder::NameOrder() : collator_(collationLocale()) {
    collator_.setNumericMode(true);
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}
