/*
 * Unpacks engine descriptions from the nested variants of IBus replies. Both readers strip the
 * variant wrappers and check the D-Bus signature before extracting, because the extraction itself
 * relies on the types being right. The list reader passes each element to the single one.
 */
#include "platform/linux/input_methods/IBusEngineDescription.h"

#include <QDBusArgument>
#include <QDBusVariant>

namespace {
// The struct's leading fields, up to and including the layout.
const QLatin1String leadingSignature("(sa{sv}ssssssss");

QVariant unwrapped(QVariant value) {
    // Nested wrappers are removed one at a time until something other than a variant is left.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}
} // namespace

std::optional<IBusEngineDescription> IBusEngineDescription::fromVariant(const QVariant& value) {
    const QVariant inner = unwrapped(value);
    if (inner.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const auto argument = qvariant_cast<QDBusArgument>(inner);
    // A prefix is compared rather than the whole signature, so a struct with more fields after
    // these is accepted too.
    if (argument.currentType() != QDBusArgument::StructureType ||
        !argument.currentSignature().startsWith(leadingSignature))
        return std::nullopt;
    QString typeName;
    IBusEngineDescription description;
    argument.beginStructure();
    argument >> typeName;
    // Opening and closing the map without reading its entries moves on to the name.
    argument.beginMap(); // the attachments, not needed
    argument.endMap();
    argument >> description.name >> description.longName;
    // The remaining fields are left unread.
    argument.endStructure();
    // Other structs could have the same signature, so the type name decides. An empty name is
    // refused because it could not identify an engine.
    if (typeName != QLatin1String("IBusEngineDesc") || description.name.isEmpty())
        return std::nullopt;
    return description;
}

std::optional<QList<IBusEngineDescription>> IBusEngineDescription::listFromVariant(const QVariant& value) {
    const QVariant inner = unwrapped(value);
    if (inner.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const auto argument = qvariant_cast<QDBusArgument>(inner);
    if (argument.currentSignature() != QLatin1String("av"))
        return std::nullopt;
    QList<IBusEngineDescription> descriptions;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant element;
        argument >> element;
        if (const auto description = fromVariant(element.variant()))
            descriptions.append(*description);
    }
    argument.endArray();
    return descriptions;
}
