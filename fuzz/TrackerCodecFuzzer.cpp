// Any bytes as appIMTracker.json: reading never crashes, and whatever is read is written so that it
// reads back the same and writing it again gives the same bytes.
#include "settings/TrackerCodec.h"

#include <cstdint>
#include <cstdlib>

namespace {
// Exact comparison: names compare under canonical equivalence elsewhere, but a round trip keeps every code
// unit.
bool identical(const TrackerCodec::Memory& a, const TrackerCodec::Memory& b) {
    if (a.size() != b.size())
        return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
        const auto other = b.constFind(it.key());
        if (other == b.constEnd() || other->name != it->name || other->sourceID != it->sourceID)
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Decoded<TrackerCodec::Memory> decoded = TrackerCodec::decode(bytes);
    if (!decoded.value) {
        if (decoded.error.isEmpty())
            std::abort(); // a rejection must say why
        return 0;
    }
    const QByteArray written = TrackerCodec::encode(*decoded.value);
    const Decoded<TrackerCodec::Memory> reread = TrackerCodec::decode(written);
    if (!reread.value || !identical(*reread.value, *decoded.value) ||
        TrackerCodec::encode(*reread.value) != written)
        std::abort();
    return 0;
}
