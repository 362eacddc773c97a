#pragma once

#include "platform/TextInputSources.h"

#include <QStringList>

// One line per source with every property the list of input methods reads, so a QCOMPARE of two
// lists shows exactly which property of which source differs.
inline QString sourceText(const std::optional<InputSourceInfo>& source) {
    if (!source)
        return QStringLiteral("(none)");
    const auto text = [](const std::optional<QString>& value) { return value.value_or(QStringLiteral("-")); };
    const QString selectable = !source->isSelectCapable   ? QStringLiteral("-")
                               : *source->isSelectCapable ? QStringLiteral("selectable")
                                                          : QStringLiteral("not selectable");
    return QStringList{text(source->sourceID), text(source->localizedName), text(source->type),
                       text(source->category), selectable}
        .join(u'|');
}

inline QStringList sourceTexts(const std::optional<QList<InputSourceInfo>>& sources) {
    if (!sources)
        return {QStringLiteral("(no list)")};
    QStringList lines;
    for (const InputSourceInfo& source : *sources)
        lines.append(sourceText(source));
    return lines;
}
