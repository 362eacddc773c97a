#pragma once

#include "settings/Decoded.h"

#include <QByteArray>
#include <QJsonObject>

// Tavrin's JSON files: one object, UTF-8, compact, non-ASCII characters as they are, "/" written "\/".
namespace JsonObjectText {
QByteArray write(const QJsonObject& object);
// Fails on text that is not JSON and on JSON whose top-level value is not an object.
Decoded<QJsonObject> read(const QByteArray& bytes);
} // namespace JsonObjectText
