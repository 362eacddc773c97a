#pragma once

#include "platform/TextInputSources.h"

#include <QStringList>

// Which enabled sources the list of input methods offers: selectable keyboard layouts and input
// modes, without the emoji, symbol and other helper palettes the system also reports as sources.
namespace InputSourceFilter {

inline const QStringList excludedSourceKeywords = {
    QStringLiteral("emoji"),     QStringLiteral("symbol"),      QStringLiteral("pressandhold"),
    QStringLiteral("extension"), QStringLiteral("functionrow"), QStringLiteral("palette"),
};

bool isListedInputSource(const InputSourceInfo& source);

} // namespace InputSourceFilter
