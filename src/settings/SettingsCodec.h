#pragma once

#include "settings/AppSettings.h"
#include "settings/Decoded.h"

#include <QByteArray>

// The settings.json format. Reading: a missing or null key takes its default, unknown keys are ignored,
// and a key of the wrong type or an incomplete rule rejects the whole file.
namespace SettingsCodec {
QByteArray encode(const AppSettings& settings); // every key, every rule field
Decoded<AppSettings> decode(const QByteArray& bytes);
} // namespace SettingsCodec
