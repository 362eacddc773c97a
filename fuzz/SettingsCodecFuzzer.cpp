// Any bytes as settings.json: reading never crashes, and whatever is read is written so that it reads
// back the same and writing it again gives the same bytes.
#include "settings/SettingsCodec.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Decoded<AppSettings> decoded = SettingsCodec::decode(bytes);
    if (!decoded.value) {
        if (decoded.error.isEmpty())
            std::abort(); // a rejection must say why
        return 0;
    }
    const QByteArray written = SettingsCodec::encode(*decoded.value);
    const Decoded<AppSettings> reread = SettingsCodec::decode(written);
    if (!reread.value || !(*reread.value == *decoded.value) ||
        SettingsCodec::encode(*reread.value) != written)
        std::abort();
    return 0;
}
