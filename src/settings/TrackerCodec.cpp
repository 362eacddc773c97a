/*
 * Converts the remembered input methods between a hash in memory and JSON bytes. Reading first
 * parses the bytes into an object, then tries the current form and, if that does not fit, the
 * older one. Each attempt fills its own hash and gives up at the first bad entry, so a caller gets
 * a complete result or an error, not part of a file.
 */
#include "settings/TrackerCodec.h"

#include "settings/JsonObjectText.h"

namespace {
const QString nameKey = QStringLiteral("name");
const QString sourceIDKey = QStringLiteral("sourceID");

QString quoted(const QString& bundleId) {
    return QLatin1Char('"') + bundleId + QLatin1Char('"');
}

// Reads the current form. An empty object passes here and gives an empty memory, so the older form
// is not tried for it.
Decoded<TrackerCodec::Memory> decodeObjects(const QJsonObject& object) {
    TrackerCodec::Memory memory;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isObject())
            return Decoded<TrackerCodec::Memory>::failure(quoted(it.key()) +
                                                          QStringLiteral(" is not an object"));
        const QJsonObject entry = it.value().toObject();
        const QJsonValue name = entry.value(nameKey);
        if (!name.isString())
            return Decoded<TrackerCodec::Memory>::failure(quoted(it.key()) + QStringLiteral(" has no name"));
        SavedInputMethod inputMethod{name.toString(), std::nullopt};
        // A missing or null id is accepted and stays unset; a number, for example, rejects the
        // file.
        const QJsonValue sourceID = entry.value(sourceIDKey);
        if (sourceID.isString())
            inputMethod.sourceID = sourceID.toString();
        else if (!sourceID.isUndefined() && !sourceID.isNull())
            return Decoded<TrackerCodec::Memory>::failure(
                quoted(it.key()) + QStringLiteral(" has a sourceID that is not a string"));
        memory.insert(it.key(), inputMethod);
    }
    return {memory, {}};
}

// Reads the older form, which has no ids, so sourceID stays unset.
Decoded<TrackerCodec::Memory> decodeNames(const QJsonObject& object) {
    TrackerCodec::Memory memory;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            return Decoded<TrackerCodec::Memory>::failure(quoted(it.key()) +
                                                          QStringLiteral(" is not a string"));
        memory.insert(it.key(), SavedInputMethod{it.value().toString(), std::nullopt});
    }
    return {memory, {}};
}
} // namespace

namespace TrackerCodec {
QByteArray encode(const Memory& memory) {
    QJsonObject object;
    for (auto it = memory.begin(); it != memory.end(); ++it) {
        QJsonObject entry{{nameKey, it->name}};
        if (it->sourceID)
            entry.insert(sourceIDKey, *it->sourceID);
        object.insert(it.key(), entry);
    }
    return JsonObjectText::write(object);
}

Decoded<Memory> decode(const QByteArray& bytes) {
    const Decoded<QJsonObject> object = JsonObjectText::read(bytes);
    if (!object.value)
        return Decoded<Memory>::failure(object.error);
    Decoded<Memory> objects = decodeObjects(*object.value);
    if (objects.value)
        return objects;
    // A file mixing both forms fits neither and fails. For {"a": {"name": 5}} the caller sees that
    // "a" is not a string, not that it has no name.
    return decodeNames(*object.value);
}
} // namespace TrackerCodec
