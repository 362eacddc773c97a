#pragma once

#include "input_sources/SavedInputMethod.h"
#include "settings/Decoded.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// The appIMTracker.json format: bundle identifier → {"name": …, "sourceID": …}, the id only when known.
// An older form maps each identifier straight to a name; it is read, and written back in the current form.
namespace TrackerCodec {
using Memory = QHash<QString, SavedInputMethod>;

QByteArray encode(const Memory& memory);
// When neither form fits, the error is the one of the older form.
Decoded<Memory> decode(const QByteArray& bytes);
} // namespace TrackerCodec
