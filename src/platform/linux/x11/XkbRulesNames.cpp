/*
 * Splits the rules-names property into per-group layout and variant lists and builds source
 * identifiers from them.
 */
#include "platform/linux/x11/XkbRulesNames.h"

namespace {
enum Field { rules, model, layout, variant, options };

QStringList groupList(const QList<QByteArray>& fields, Field field) {
    // Splitting an empty field would give one empty entry, so it yields an empty list instead, as
    // does a property that ends before this field.
    if (fields.size() <= field || fields.at(field).isEmpty())
        return {};
    return QString::fromUtf8(fields.at(field)).split(QLatin1Char(','));
}
} // namespace

XkbRulesNames XkbRulesNames::fromProperty(const QByteArray& value) {
    const QList<QByteArray> fields = value.split('\0');
    return XkbRulesNames{groupList(fields, layout), groupList(fields, variant)};
}

std::optional<QString> XkbRulesNames::sourceIdForGroup(int group) const {
    if (group < 0 || group >= layouts.size())
        return std::nullopt;
    const QString layoutName = layouts.at(group).trimmed();
    if (layoutName.isEmpty())
        return std::nullopt;
    // Layouts "us,de" with variants ",nodeadkeys" give xkb:us for group 0 and xkb:de(nodeadkeys)
    // for group 1; a variant list that is too short counts as no variant.
    const QString variantName = group < variants.size() ? variants.at(group).trimmed() : QString();
    if (variantName.isEmpty())
        return QStringLiteral("xkb:") + layoutName;
    return QStringLiteral("xkb:%1(%2)").arg(layoutName, variantName);
}
