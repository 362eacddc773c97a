#include "settings/JsonObjectText.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace JsonObjectText {
QByteArray write(const QJsonObject& object) {
    // In compact output a "/" can only stand inside a string, so escaping every one is exact.
    return QJsonDocument(object).toJson(QJsonDocument::Compact).replace("/", "\\/");
}

Decoded<QJsonObject> read(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return Decoded<QJsonObject>::failure(
            QStringLiteral("not valid JSON (%1 at offset %2)").arg(error.errorString()).arg(error.offset));
    if (!document.isObject())
        return Decoded<QJsonObject>::failure(QStringLiteral("the top-level value is not an object"));
    return {document.object(), {}};
}
} // namespace JsonObjectText
